#pragma once

class GameNew;

// Hands the power-ups to the run: the attachment slots of the run controller, the
// hoverboard's cool-down in the statistics, and the runner's and track's questions about
// which power-up is on. Done once when the run controller wakes.
class PowerupLinksNew {
public:
    static void Bind(GameNew& game);
    // Forgets every power-up singleton (a fresh run scene, tests).
    static void ResetAll();
};
