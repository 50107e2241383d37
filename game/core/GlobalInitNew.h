#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

class PlayerInfoNew;

// Fields of the global start-up object and their defaults.
class GlobalInitBase : public engine::Component {
public:
    static constexpr const char* English = "english";
    static constexpr const char* ChineseSimplified = "chinese";
    static constexpr const char* ChineseTraditional = "chinese_traditional";
    static constexpr const char* Japanese = "japanese";

    std::vector<std::string> citiesScenename;
    std::string cityScenename;
    int documentFormat = 0;
    std::string languageKey = English;
    bool debug = false;
};

// Lives for the whole process: loads settings, language, every data table and the
// profile when it is created, does the install and day bookkeeping, and counts play time.
class GlobalInitNew : public GlobalInitBase {
    ENGINE_COMPONENT(GlobalInitNew)

    static GlobalInitNew* Instance();
    static void ResetForTests();
    // Whether this start is the first after the update that brought player levels (the
    // level was just given from the mission sets done), so that the menu can introduce
    // them; answered true once, then false.
    static bool TakeLevelsArrival();

    void fields(engine::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    std::string SelectLanguage();
    static void CheckPlayerLevel(PlayerInfoNew& profile);
    static void CheckGameOverDoubleVideo(PlayerInfoNew& profile);

private:
    inline static bool levelsArrived_ = false;
    bool loadTables();
    void installBookkeeping(PlayerInfoNew& profile, bool installed, bool hasLevel);
    void dayBookkeeping(PlayerInfoNew& profile);
};
