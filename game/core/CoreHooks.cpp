/*
 * Holds what the subsystems register and hands it back on request: tables, start-up steps,
 * progression callbacks, model factories and test resets. Everything sits in one State object
 * reached through state(). Registration must come before use, since a lookup sees only what has
 * been added so far.
 */
#include "game/core/CoreHooks.h"

#include "game/core/DataModelBase.h"

#include <algorithm>
#include <map>

namespace {

// Filled from other translation units during static initialisation, so the state is
// made on first use rather than at a point of that initialisation.
struct State {
    std::vector<CoreHooks::TableLoader> tables;
    std::multimap<CoreHooks::Step, std::function<void()>> steps;
    CoreHooks::Progression progression;
    std::map<DataModel::ModelType, CoreHooks::ModelFactory> models;
    std::vector<std::function<void()>> testResets;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void CoreHooks::AddTable(TableLoader loader) {
    auto& tables = state().tables;
    // Inserts after entries of an equal or lower Table value, so load order follows the
    // enumeration whatever order the registrations arrive in.
    auto at = std::upper_bound(tables.begin(), tables.end(), loader.table,
                               [](Table t, const TableLoader& other) { return t < other.table; });
    tables.insert(at, std::move(loader));
}

std::vector<CoreHooks::TableLoader> CoreHooks::Tables() {
    return state().tables;
}

void CoreHooks::AddStep(Step step, std::function<void()> run) {
    state().steps.emplace(step, std::move(run));
}

void CoreHooks::RunSteps(Step step) {
    // Steps of one kind run in the order they were added, which multimap keeps for equal keys.
    auto [first, last] = state().steps.equal_range(step);
    for (auto it = first; it != last; ++it) {
        it->second();
    }
}

void CoreHooks::SetProgression(Progression progression) {
    state().progression = std::move(progression);
}

const CoreHooks::Progression& CoreHooks::progression() {
    return state().progression;
}

void CoreHooks::AddModel(DataModel::ModelType type, ModelFactory make) {
    // A second factory for the same type replaces the first.
    state().models[type] = std::move(make);
}

std::unique_ptr<DataModel::DataModelBase> CoreHooks::MakeModel(DataModel::ModelType type) {
    auto it = state().models.find(type);
    return it == state().models.end() ? nullptr : it->second();
}

void CoreHooks::AddTestReset(std::function<void()> reset) {
    state().testResets.push_back(std::move(reset));
}

void CoreHooks::RunTestResets() {
    // Resets stay registered, so each call runs them all again, oldest first.
    for (const auto& reset : state().testResets) {
        reset();
    }
}
