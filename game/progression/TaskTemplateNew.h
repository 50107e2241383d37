#pragma once

#include "game/core/LanguageKey.h"
#include "game/core/TaskTargetNew.h"

#include <nlohmann/json.hpp>
#include <string_view>

// How one mission kind is counted and worded.
struct TaskTemplateNew {
    LanguageKey description = LanguageKey::NULL_;
    LanguageKey descriptionSingle = LanguageKey::NULL_;
    bool completeIfEqual = false;
    LanguageKey ultraShortDescription = LanguageKey::NULL_;
    bool completeIfLess = false;
    LanguageKey ultraShortDescriptionSingle = LanguageKey::NULL_;
    bool singleRun = false;
    TaskTargetNew taskTarget = TaskTargetNew::None;

    // A value that is no object gives the defaults; an unknown name or a flag that is no
    // boolean throws std::runtime_error.
    static TaskTemplateNew Parse(const nlohmann::ordered_json& object);
    static TaskTemplateNew ParseText(std::string_view json);
    static nlohmann::ordered_json ToJson(const TaskTemplateNew& t);
};
