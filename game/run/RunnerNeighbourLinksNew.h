#pragma once

struct CharacterNeighboursNew;
class GameNew;

// The runner's questions about the run (speed, modes, surface, missions, power-ups),
// answered by the run controller and the running state for as long as the run lasts.
class RunnerNeighbourLinksNew {
public:
    static void Bind(GameNew& game);

private:
    static void bindRendering(GameNew& game);
    static void bindMenuStage(CharacterNeighboursNew& links);
};
