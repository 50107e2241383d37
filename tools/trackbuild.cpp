// Builds the city scenes and city assets from the piece grids in assets/TrackSource,
// and checks that every city has the pieces the laying rules need. Runs as part of
// the build; a city that falls short fails the build.
//
// A source file describes one city:
//
//   city Bangkok                      name (scene "Scenes/Bangkok", asset "City/Bangkok")
//   order 0 / mapType 3 / lockedTaskSet 0 / cityName CITY_BANGKOK / distort a b c d
//   minLength 6000 / minIntervalLength 6000 / maxIntervalLength 12000 / allowSnow 0
//   palette ground=#c9a46a train=#d9482b ...
//   theme glowColor=#e0b848 fogTop=#8cbfff fogBottom=#cce6ff silhouette=#808c99 (falloff=, glow=,
//         chest=: the theme materials; the scene gets an InitAssetsNew with these colours)
//   subscene 0 music=bangkok_market minLength=4000 maxLength=8000 flypack=1 cityEnd=0
//   piece name=Market type=Normal diff=Easy subs=0,1 copies=2 prob=1 zmin=0 zmax=-1 next=1
//   <three rows, one per lane from left to right, one character per 10 units>
//   --                                (another variant: the piece picks one per laying)
//   <three rows>
//   end
//
// Cells: . empty, c coin line, a jump-arc coins, T standing train, o train with roof
// coins, M moving train, R ramp, H high barrier (roll), L low barrier (jump),
// J high jump barrier, B bus, K car, F flower bed, W water, w water with a board the
// runner rides across it (the board carries it over; plain water drowns), X wall, U tunnel (all
// lanes), S stairs up (all lanes), P power-up spawn point, C chest, G city gate (all
// lanes): the transition pickup that takes the run to the piece's next city, a trigger
// on the Pickup layer under an arch. Every CityTransition piece needs a G in each
// variant, and next= names the city it leads to. Power-ups laid as they are: Q spring
// jump (pogo stick), N bound-jump pad, Y raft on the water, Z speed-up zone. Things
// that react to the runner: k a crate the runner kicks away, A an animal that comes
// running down its lane towards the runner (jump it), D a crocodile in plain water that
// swims at the runner and snaps its jaws as the runner passes, E a crate hanging over
// the lane that drops into it (a low barrier) a second of running before the runner
// gets there.
//
// Piece options: group=hold picks the variants by the run's hold table (the same choice
// over a 3000-unit stretch) instead of at random; shift=1 moves single barriers to a
// random lane at every laying; mirror=1 swaps the left and right lanes of the layout at
// random at every laying (walls keep their side, so a mirrored piece holds none).

#include "game/track/RandomizerHoldNew.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr float kCell = 10;
constexpr float kLaneX[3] = {-20, 0, 20};
constexpr float kAhead = 700;
constexpr float kCleanUp = 2000;
constexpr float kTrainHeight = 32;
// Lines above this height are shown only when the runner is up there (spring and bound
// jumps show them); it lies above the train roofs, so roof coins are always in sight of a
// runner who can climb to them.
constexpr float kTopLevelHeight = 70;
// Variants a hold group needs: one past the largest index of the run's hold table.
constexpr std::size_t kHoldVariants =
    static_cast<std::size_t>(
        *std::max_element(RandomizerHoldNew::randomIndices.begin(), RandomizerHoldNew::randomIndices.end())) +
    1;

struct SubScene {
    int order = 0;
    Json json;
};

struct Piece {
    std::string name;
    std::string type = "Normal";
    std::string diff = "Medium";
    std::vector<int> subs{0};
    int copies = 1;
    int prob = 1;
    float zmin = 0;
    float zmax = -1;
    int next = -1;
    bool hold = false;   // variants chosen by the run's hold table instead of at random
    bool shift = false;  // single barriers move to a random lane at every laying
    bool mirror = false; // left and right lanes swapped at random at every laying
    std::vector<std::vector<std::string>> variants; // each: three lane rows
    int line = 0;
};

struct City {
    std::string name;
    Json asset = Json::object();
    int mapType = 0;
    std::map<std::string, std::string> palette;
    std::vector<SubScene> subScenes;
    std::vector<Piece> pieces;
    // The scene's theme component (glow and fog colours), when the source names one.
    Json theme;
};

std::map<std::string, std::string> attributes(std::istringstream& in) {
    std::map<std::string, std::string> out;
    std::string word;
    while (in >> word) {
        auto eq = word.find('=');
        if (eq != std::string::npos) {
            out[word.substr(0, eq)] = word.substr(eq + 1);
        }
    }
    return out;
}

std::vector<int> intList(const std::string& text) {
    std::vector<int> out;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        out.push_back(std::stoi(part));
    }
    return out;
}

bool fail(const std::string& where, const std::string& message) {
    std::cerr << where << ": " << message << "\n";
    return false;
}

bool parse(const fs::path& file, City& city) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    Piece* piece = nullptr;
    std::vector<std::string> rows;
    auto where = [&] { return file.string() + ":" + std::to_string(number); };
    auto closeVariant = [&]() -> bool {
        if (rows.size() != 3) {
            return fail(where(), "a variant has three rows, one per lane");
        }
        for (auto& r : rows) {
            if (r.size() != rows[0].size()) {
                return fail(where(), "the rows of a variant differ in length");
            }
        }
        piece->variants.push_back(rows);
        rows.clear();
        return true;
    };
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#');
            hash != std::string::npos && line.rfind("palette", 0) != 0 && line.rfind("theme", 0) != 0) {
            line = line.substr(0, hash);
        }
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (piece) {
            if (key == "end" || key == "--") {
                if (!closeVariant()) {
                    return false;
                }
                if (key == "end") {
                    piece = nullptr;
                }
            } else {
                rows.push_back(key);
            }
            continue;
        }
        if (key == "city") {
            words >> city.name;
        } else if (key == "order" || key == "lockedTaskSet" || key == "minLength" ||
                   key == "minIntervalLength" || key == "maxIntervalLength") {
            int v = 0;
            words >> v;
            city.asset[key] = v;
        } else if (key == "allowSnow") {
            int v = 0;
            words >> v;
            city.asset[key] = v != 0;
        } else if (key == "mapType") {
            words >> city.mapType;
        } else if (key == "cityName") {
            std::string v;
            words >> v;
            city.asset[key] = v;
        } else if (key == "distort") {
            Json d = Json::array();
            float f = 0;
            while (words >> f) {
                d.push_back(f);
            }
            city.asset[key] = d;
        } else if (key == "palette") {
            for (auto& [k, v] : attributes(words)) {
                city.palette[k] = v;
            }
        } else if (key == "theme") {
            // The colours stay text ("#rrggbb"): the scene reader takes them as they are.
            auto a = attributes(words);
            city.theme = {{"type", "InitAssetsNew"},
                          {"glowGold", a.count("glow") ? a["glow"] : "GlowGold"},
                          {"chestBox", a.count("chest") ? a["chest"] : "ChestBox"},
                          {"glowGoldColor", a["glowColor"]},
                          {"glowGoldFalloff", a.count("falloff") ? std::stof(a["falloff"]) : 200.0f},
                          {"fogGradientTop", a["fogTop"]},
                          {"fogGradientBottom", a["fogBottom"]},
                          {"fogSilhouetteColor", a["silhouette"]}};
        } else if (key == "subscene") {
            SubScene s;
            words >> s.order;
            auto a = attributes(words);
            s.json = {{"order", s.order},
                      {"mainMusic", a["music"]},
                      {"minLength", std::stoi(a.count("minLength") ? a["minLength"] : "-1")},
                      {"maxLength", std::stoi(a.count("maxLength") ? a["maxLength"] : "-1")},
                      {"allowFlypack", a["flypack"] != "0"},
                      {"allowCityEnd", a["cityEnd"] == "1"},
                      {"lowestPoint", a.count("lowest") ? std::stof(a["lowest"]) : 0.0f}};
            city.subScenes.push_back(s);
        } else if (key == "piece") {
            Piece p;
            p.line = number;
            auto a = attributes(words);
            p.name = a["name"];
            if (a.count("type"))
                p.type = a["type"];
            if (a.count("diff"))
                p.diff = a["diff"];
            if (a.count("subs"))
                p.subs = intList(a["subs"]);
            if (a.count("copies"))
                p.copies = std::stoi(a["copies"]);
            if (a.count("prob"))
                p.prob = std::stoi(a["prob"]);
            if (a.count("zmin"))
                p.zmin = std::stof(a["zmin"]);
            if (a.count("zmax"))
                p.zmax = std::stof(a["zmax"]);
            if (a.count("next"))
                p.next = std::stoi(a["next"]);
            p.hold = a["group"] == "hold";
            p.shift = a["shift"] == "1";
            p.mirror = a["mirror"] == "1";
            city.pieces.push_back(p);
            piece = &city.pieces.back();
        } else {
            return fail(where(), "unknown line '" + key + "'");
        }
    }
    if (piece) {
        return fail(where(), "piece " + piece->name + " has no end");
    }
    if (city.name.empty()) {
        return fail(file.string(), "no city name");
    }
    return true;
}

int typeNumber(const std::string& type) {
    static const std::map<std::string, int> types = {
        {"Normal", 0},         {"TutorialNew", 1},        {"Jetpack", 2},
        {"Jetpacklanding", 3}, {"SubsceneTransition", 4}, {"CityTransition", 5},
        {"ChestNew", 6}};
    auto it = types.find(type);
    return it == types.end() ? -1 : it->second;
}

int diffNumber(const std::string& diff) {
    return diff == "Easy" ? 0 : diff == "Hard" ? 2 : 1;
}

struct V {
    float x, y, z;
};

class Builder {
public:
    explicit Builder(const City& city) : city_(city) {}

    std::string colour(const std::string& what) const {
        auto it = city_.palette.find(what);
        return it == city_.palette.end() ? "#ffffff" : it->second;
    }

    Json box(const std::string& name, const V& centre, const V& size, const std::string& colourName,
             const std::string& mesh = "box") const {
        return {{"name", name},
                {"position", {centre.x, centre.y, centre.z}},
                {"scale", {size.x, size.y, size.z}},
                {"components", Json::array({{{"type", "MeshRenderer"},
                                             {"mesh", mesh},
                                             {"material", "Track"},
                                             {"color", colour(colourName)}}})}};
    }

    // A solid or trigger obstacle with its look on itself (unit box scaled).
    Json obstacle(const std::string& name, const std::string& tag, const std::string& layer, const V& centre,
                  const V& size, const std::string& colourName, bool trigger) const {
        Json o = box(name, centre, size, colourName);
        o["tag"] = tag;
        o["layer"] = layer;
        o["components"].push_back({{"type", "BoxCollider"}, {"isTrigger", trigger}, {"size", {1, 1, 1}}});
        o["components"].push_back({{"type", "FlagObjectNew"}});
        return o;
    }

    Json coinLine(float x, float y, float z, int cells, bool roof) const {
        Json line = {{"name", roof ? "RoofCoins" : "Coins"},
                     {"position", {x, y, z}},
                     {"components", Json::array({{{"type", "TrackObjectNew"}},
                                                 {{"type", "CoinLineNew"},
                                                  {"length", static_cast<float>(cells) * kCell},
                                                  {"coinSpacing", kCell},
                                                  {"topLevelHight", kTopLevelHeight}}})}};
        return line;
    }

    // A pickup of a spawn point, carrying the pickup component of its kind.
    Json pickup(const std::string& name, const std::string& colourName, const std::string& component) const {
        const bool gem = component == "GemPickupNew";
        Json comps = Json::array({{{"type", "TrackObjectNew"}},
                                  {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {6, 6, 6}}},
                                  {{"type", "PickupRotateNew"}, {"target", "Look"}},
                                  {{"type", component}}});
        Json look = box("Look", {0, 0, 0}, {4, 4, 4}, colourName, gem ? "sphere" : "box");
        return {{"name", name},
                {"layer", "Pickup"},
                {"tag", "Pickup"},
                {"components", comps},
                {"children", {look}}};
    }

    // A power-up pickup laid by itself on a lane (not chosen by a spawn point).
    Json powerPickup(const std::string& name, float x, float z, const std::string& component,
                     const std::string& colourName) const {
        Json p = pickup(name, colourName, component);
        p["position"] = {x, 6, z};
        return p;
    }

    Json spawnPoint(float x, float z) const {
        Json s = {
            {"name", "PowerUpSpawn"},
            {"position", {x, 8, z}},
            {"components", Json::array({{{"type", "SpawnUpgradeNew"},
                                         {"doubleScoreMultiplier", "doubleScoreMultiplier"},
                                         {"gem", "gem"},
                                         {"flypackPickup", "flypackPickup"},
                                         {"magnetBooster", "magnetBooster"},
                                         {"superShoes", "superShoes"}}})},
            {"children",
             {pickup("doubleScoreMultiplier", "double", "DoubleScoreMultiplierPickupNew"),
              pickup("gem", "gem", "GemPickupNew"), pickup("flypackPickup", "flypack", "FlypackPickupNew"),
              pickup("magnetBooster", "magnet", "CoinMagnetPickupNew"),
              pickup("superShoes", "shoes", "SuperShoesPickupNew")}}};
        return s;
    }

    // Fixes the references of a spawn point or pickup to paths from the scene root.
    static void prefixRefs(Json& node, const std::string& path) {
        std::string here = path + "/" + node.value("name", std::string());
        if (node.contains("components")) {
            for (auto& c : node["components"]) {
                std::string type = c.value("type", std::string());
                if (type == "SpawnUpgradeNew") {
                    for (const char* k :
                         {"doubleScoreMultiplier", "gem", "flypackPickup", "magnetBooster", "superShoes"}) {
                        c[k] = here + "/" + c[k].get<std::string>();
                    }
                } else if (type == "RandomizerHoldNew" && c.contains("children")) {
                    for (auto& ref : c["children"]) {
                        ref = here + "/" + ref.get<std::string>();
                    }
                } else if (type == "PickupRotateNew" || type == "ChestPickupNew" || type == "WallNew") {
                    for (const char* k : {"target", "lightCurtain", "arrow"}) {
                        if (c.contains(k)) {
                            c[k] = here + "/" + c[k].get<std::string>();
                        }
                    }
                } else if (type == "TunnelNew" || type == "WaterBoardNew" || type == "TriggerOAnimationNew" ||
                           type == "MovingOCrocodileNew") {
                    for (const char* k : {"start", "end", "fadeInOut", "target", "onTrigger", "neck"}) {
                        if (c.contains(k)) {
                            c[k] = here + "/" + c[k].get<std::string>();
                        }
                    }
                }
            }
        }
        if (node.contains("children")) {
            for (auto& child : node["children"]) {
                prefixRefs(child, here);
            }
        }
    }

    Json layout(const std::vector<std::string>& rows, const std::string& name, bool shift = false) const {
        shift_ = shift;
        Json children = Json::array();
        std::size_t length = rows[0].size();
        for (int lane = 0; lane < 3; ++lane) {
            // A crocodile swims in plain water: its cell is water as well.
            std::string row = rows[static_cast<std::size_t>(lane)];
            float x = kLaneX[lane];
            for (std::size_t k = 0; k < length; ++k) {
                if (row[k] == 'D') {
                    row[k] = 'W';
                    children.push_back(crocodile(x, static_cast<float>(k) * kCell + kCell / 2));
                }
            }
            std::size_t i = 0;
            while (i < length) {
                char ch = row[i];
                std::size_t j = i;
                while (j < length &&
                       (row[j] == ch || (isTrain(ch) && isTrain(row[j]) && ch != 'M' && row[j] != 'M'))) {
                    ++j;
                }
                int run = static_cast<int>(j - i);
                float z0 = static_cast<float>(i) * kCell;
                float len = static_cast<float>(run) * kCell;
                float zc = z0 + len / 2;
                add(children, ch, row, i, j, x, z0, zc, len, run, lane);
                i = j;
            }
        }
        addFullWidth(children, rows);
        return {{"name", name}, {"children", children}};
    }

    static bool isTrain(char c) { return c == 'T' || c == 'o' || c == 'M'; }

    void add(Json& out, char ch, const std::string& row, std::size_t i, std::size_t j, float x, float z0,
             float zc, float len, int run, int lane) const {
        switch (ch) {
        case 'c':
            out.push_back(coinLine(x, 4, z0 + kCell / 2, run, false));
            break;
        case 'a':
            for (int k = 0; k < run; ++k) {
                out.push_back(
                    {{"name", "CoinArc"},
                     {"position", {x, 4, z0 + static_cast<float>(k) * kCell}},
                     {"components", Json::array({{{"type", "TrackObjectNew"}},
                                                 {{"type", "CoinJumpCurveNew"}, {"coinSpacing", 12}}})}});
            }
            break;
        case 'T':
        case 'o': {
            out.push_back(obstacle("train", "Train", "Obstacle", {x, kTrainHeight / 2, zc},
                                   {16, kTrainHeight, len - 2}, "train", false));
            // Roof coins over the cells marked with them.
            std::size_t k = i;
            while (k < j) {
                if (row[k] != 'o') {
                    ++k;
                    continue;
                }
                std::size_t e = k;
                while (e < j && row[e] == 'o') {
                    ++e;
                }
                out.push_back(coinLine(x, kTrainHeight + 4, static_cast<float>(k) * kCell + kCell / 2,
                                       static_cast<int>(e - k), true));
                k = e;
            }
            break;
        }
        case 'M':
            out.push_back(movingTrain(x, z0, len));
            break;
        case 'R': {
            // A thick block whose top face is the slope: the wedge under the slope is
            // filled, so a runner changing lanes beside a ramp cannot wedge itself
            // under it. The block's far corner ends inside the train it leads onto.
            float theta = std::atan2(kTrainHeight, len);
            float angle = -theta * 180.0f / 3.14159265f;
            float slopeLen = std::sqrt(len * len + kTrainHeight * kTrainHeight);
            float thick = kTrainHeight;
            Json ramp = box(
                "ramp", {x, kTrainHeight / 2 - thick / 2 * std::cos(theta), zc + thick / 2 * std::sin(theta)},
                {16, thick, slopeLen}, "ramp");
            ramp["rotation"] = {angle, 0, 0};
            ramp["tag"] = "Ramp";
            ramp["components"].push_back({{"type", "BoxCollider"}, {"size", {1, 1, 1}}});
            out.push_back(ramp);
            break;
        }
        case 'H':
            // From 8.5 up: over a rolling runner (its squeezed trigger reaches 7), into a
            // standing one (12).
            out.push_back(shifted(obstacle("barrierHigh", "RollBarrier", "Obstacle", {x, 12.5f, zc},
                                           {18, 8, 2}, "barrier", false)));
            break;
        case 'L':
            out.push_back(shifted(
                obstacle("barrierLow", "JumpBarrier", "Obstacle", {x, 4, zc}, {18, 8, 2}, "barrier", false)));
            break;
        case 'J':
            out.push_back(obstacle("barrierJumpHigh", "JumpHighBarrier", "Obstacle", {x, 7, zc}, {18, 14, 2},
                                   "barrier", false));
            break;
        case 'B':
            out.push_back(obstacle("bus", "Bus", "Obstacle", {x, 13, zc}, {16, 26, len - 2}, "bus", false));
            break;
        case 'K':
            out.push_back(obstacle("car", "Car", "Obstacle", {x, 6, zc}, {14, 12, len - 2}, "car", false));
            break;
        case 'F':
            out.push_back(
                obstacle("bush", "Untagged", "Obstacle", {x, 3, zc}, {16, 6, len - 2}, "flower", true));
            break;
        case 'W':
            out.push_back(
                obstacle("water", "FallIntoWater", "Obstacle", {x, 0.5f, zc}, {20, 1, len}, "water", true));
            break;
        case 'w':
            out.push_back(waterBoard(x, zc, len));
            break;
        case 'E':
            for (int k = 0; k < run; ++k) {
                out.push_back(droppingCrate(x, z0 + static_cast<float>(k) * kCell + kCell / 2));
            }
            break;
        case 'X':
            out.push_back(wall(x, zc, len, lane));
            break;
        case 'P':
            for (int k = 0; k < run; ++k) {
                out.push_back(spawnPoint(x, z0 + static_cast<float>(k) * kCell + kCell / 2));
            }
            break;
        case 'Q':
            out.push_back(powerPickup("springJump", x, zc, "SpringJumpPickupNew", "spring"));
            break;
        case 'N':
            out.push_back(powerPickup("boundJump", x, zc, "BoundJumpPickupNew", "bound"));
            break;
        case 'Y':
            out.push_back(powerPickup("raft", x, zc, "RaftPickupNew", "raft"));
            break;
        case 'Z': {
            // The runner speeds up while inside; the zone shows as a strip on the lane.
            Json zone = box("speedup", {x, 0.3f, zc}, {14, 0.6f, len}, "speedup");
            zone["tag"] = "Speedup";
            zone["layer"] = "Pickup";
            zone["components"].push_back(
                {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 20, 1}}, {"center", {0, 10, 0}}});
            out.push_back(zone);
            break;
        }
        case 'k':
            for (int k = 0; k < run; ++k) {
                Json crate =
                    box("crate", {x, 3, z0 + static_cast<float>(k) * kCell + kCell / 2}, {8, 6, 6}, "kick");
                crate["layer"] = "Pickup";
                crate["components"].push_back(
                    {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}});
                crate["components"].push_back({{"type", "TrackObjectNew"}});
                crate["components"].push_back({{"type", "KickedInFlyNew"}, {"kickedClip", "prop_fly"}});
                out.push_back(crate);
            }
            break;
        case 'A':
            out.push_back(animal(x, zc));
            break;
        case 'C': {
            Json chest = obstacle("chest", "Chest", "Pickup", {x, 5, zc}, {10, 10, 10}, "chest", true);
            chest["components"].erase(chest["components"].size() - 1); // a chest is no obstacle
            chest["components"].push_back({{"type", "TrackObjectNew"}});
            chest["components"].push_back({{"type", "ChestPickupNew"}, {"lightCurtain", "LightCurtain"}});
            Json curtain = {{"name", "LightCurtain"}, {"position", {0, 0, 0}}};
            // Json::array: a braced single value is a copy to clang, a one-element array to g++.
            chest["children"] = Json::array({curtain});
            out.push_back(chest);
            break;
        }
        default:
            break;
        }
    }

    // A wall standing just past the outer edge of a side lane, clear of a runner leaning
    // into it on the run along it. The lane beside it is the wall's
    // touch zone: a runner there swipes towards the wall to run along it, and one that
    // does not runs on past. The wall itself holds no collider, so it stops no one.
    Json wall(float x, float zc, float len, int lane) const {
        constexpr float runHeight = 16;
        constexpr float wallHeight = 36;
        constexpr float thickness = 4;
        const float side = lane == 0 ? -1.0f : 1.0f;
        Json look = box("wallLook", {side * (kCell + 4 + thickness / 2), wallHeight / 2, 0},
                        {thickness, wallHeight, len - 2}, "wall");
        // The hint's arrow hangs in the lane at the runner's height near the wall's front.
        Json arrow = box("Arrow", {side * 4, 6, 20 - len / 2}, {6, 2, 10}, "arrow");
        return {{"name", "wall"},
                {"tag", "Wall"},
                {"layer", "Pickup"},
                {"position", {x, 0, zc}},
                {"components", Json::array({{{"type", "BoxCollider"},
                                             {"isTrigger", true},
                                             {"size", {20, 24, len}},
                                             {"center", {0, 10, 0}}},
                                            {{"type", "TrackObjectNew"}},
                                            {{"type", "WallNew"},
                                             {"trackIndex", lane},
                                             {"swipeDir", lane == 0 ? 2 : 3},
                                             {"displayText", true},
                                             {"text", "TUTORIAL_SWIPE_LANE"},
                                             {"height", runHeight},
                                             {"arrow", "Arrow"}}})},
                {"children", Json::array({look, arrow})}};
    }

    // Water the runner crosses on a board. The water's own trigger is the board's
    // touch zone, so touching it boards the runner instead of drowning it; the board
    // waits at the near edge and rides with the runner to the far one.
    Json waterBoard(float x, float zc, float len) const {
        constexpr float boardDepth = 12;
        Json board = box("Board", {0, 1.2f, boardDepth / 2}, {10, 1, boardDepth}, "board");
        Json water = {{"name", "water"},
                      {"tag", "FallIntoWater"},
                      {"layer", "Obstacle"},
                      {"components", Json::array({{{"type", "TrackObjectNew"}},
                                                  {{"type", "BoxCollider"},
                                                   {"isTrigger", true},
                                                   {"size", {20, 1, len}},
                                                   {"center", {0, 0.5f, 0}}},
                                                  {{"type", "WaterBoardNew"},
                                                   {"target", "Board"},
                                                   {"MoveZ", std::max(0.0f, len - boardDepth)}}})},
                      {"children", Json::array({board})}};
        Json surface = box("surface", {0, 0.5f, 0}, {20, 1, len}, "water");
        return {
            {"name", "WaterBoard"}, {"position", {x, 0, zc}}, {"children", Json::array({water, surface})}};
    }

    static Json clipAnimation(std::initializer_list<const char*> clips) {
        Json list = Json::array();
        for (const char* clip : clips) {
            list.push_back({{"name", clip}, {"path", std::string("Animations/Stage/") + clip}});
        }
        return {{"type", "Animation"}, {"playAutomatically", false}, {"clips", list}};
    }

    // A solid obstacle whose look is its children: parts its clip moves while the box
    // the runner hits stays as it is. Lifted out of the way as a whole, look and all.
    Json solidGroup(const std::string& name, const std::string& tag, const V& centre, const V& size) const {
        return {{"name", name},
                {"tag", tag},
                {"layer", "Obstacle"},
                {"components", Json::array({{{"type", "BoxCollider"},
                                             {"isTrigger", false},
                                             {"size", {size.x, size.y, size.z}},
                                             {"center", {centre.x, centre.y, centre.z}}},
                                            {{"type", "FlagObjectNew"}}})}};
    }

    // A carriage coming down its lane at the runner's pace: its front meets the runner at
    // the cell where the run of M starts. The mover slides the Carriage along the lane;
    // near the runner the carriage's clip rocks the body on its springs, bumps it at the
    // rail joints and turns the axles, and the train sounds its pass loop.
    Json movingTrain(float x, float z0, float len) const {
        const float mid = len / 2;
        Json body = {{"name", "Body"},
                     {"children", Json::array({box("shell", {0, 18, mid}, {16, 28, len - 2}, "movingTrain"),
                                               box("windows", {0, 23, mid}, {16.4f, 5, len - 8}, "rail"),
                                               box("windscreen", {0, 24, 0.7f}, {12, 6, 0.8f}, "rail"),
                                               box("roof", {0, 32.75f, mid}, {13, 1.5f, len - 6}, "train"),
                                               box("frame", {0, 3, mid}, {12, 2, len - 6}, "rail"),
                                               box("lamp", {0, 10, 0.7f}, {8, 3, 0.8f}, "arrow")})}};
        auto axle = [&](const char* name, float z) {
            Json wheels =
                box("wheels", {0, 0, 0}, {5, 8.5f, 5}, "rail", "cylinder"); // 17 across: the mesh is 2 long
            wheels["rotation"] = {0, 0, 90};
            // Spokes on the outside faces, so the turning shows.
            return Json{
                {"name", name},
                {"position", {0, 2.5f, z}},
                {"children", Json::array({wheels, box("spokeL", {-8.6f, 0, 0}, {0.4f, 4.4f, 1}, "train"),
                                          box("spokeR", {8.6f, 0, 0}, {0.4f, 4.4f, 1}, "train")})}};
        };
        Json train = solidGroup("movingTrain", "HitMovingTrain", {0, kTrainHeight / 2, mid},
                                {16, kTrainHeight, len - 2});
        train["children"] = Json::array(
            {body, axle("AxleFront", std::min(10.0f, mid)), axle("AxleRear", std::max(mid, len - 10))});
        Json animation = clipAnimation({"train_pass"});
        animation["clip"] = "train_pass";
        Json carriage = {{"name", "Carriage"},
                         {"components", Json::array({animation})},
                         {"children", Json::array({train})}};
        return {
            {"name", "MovingTrain"},
            {"position", {x, 0, z0}},
            {"components",
             Json::array({{{"type", "TrackObjectNew"}},
                          {{"type", "MovingTrainNew"}, {"speed", 1}, {"trianPassClip", "train_pass_LOOP"}}})},
            {"children", Json::array({carriage})}};
    }

    // An animal that waits `ahead` beyond its cell and trots in at half the runner's pace,
    // so the two meet on the cell (jump it). Its run clip bobs the body, nods the head and
    // swings the legs in a trot.
    Json animal(float x, float zc) const {
        constexpr float ahead = 120;
        auto leg = [&](const char* name, float side, float z) {
            return Json{{"name", name},
                        {"position", {side, 4.5f, z}},
                        {"children", Json::array({box("leg", {0, -2.25f, 0}, {1.8f, 4.5f, 1.8f}, "rail")})}};
        };
        Json head = {{"name", "Head"},
                     {"position", {0, 9.5f, -5.5f}},
                     {"children", Json::array({box("face", {0, 0, 0}, {5, 4.5f, 3}, "animal"),
                                               box("earL", {-2, 2.7f, 0.5f}, {1, 1.5f, 1}, "animal"),
                                               box("earR", {2, 2.7f, 0.5f}, {1, 1.5f, 1}, "animal")})}};
        Json torso = {{"name", "Torso"},
                      {"children", Json::array({box("trunk", {0, 6.5f, 1}, {7, 5, 11}, "animal"), head,
                                                box("tail", {0, 8, 7}, {1, 1, 2.5f}, "rail"),
                                                leg("LegFL", -2.5f, -2.5f), leg("LegFR", 2.5f, -2.5f),
                                                leg("LegBL", -2.5f, 4.5f), leg("LegBR", 2.5f, 4.5f)})}};
        Json solid = solidGroup("animal", "JumpBarrier", {0, 4, 0}, {10, 8, 14});
        solid["children"] = Json::array({torso});
        Json runner = {{"name", "Body"}, {"position", {0, 0, ahead}}, {"children", Json::array({solid})}};
        return {{"name", "Animal"},
                {"position", {x, 0, zc}},
                {"components",
                 Json::array({clipAnimation({"animal_run"}),
                              {{"type", "TrackObjectNew"}},
                              {{"type", "MovingAnimalNew"}, {"speed", 0.5f}, {"runClip", "animal_run"}}})},
                {"children", Json::array({runner})}};
    }

    // Swims down its lane at half the runner's pace and bites once the runner is near:
    // the bite moves the neck alone, over the swimming.
    Json crocodile(float x, float z) const {
        constexpr float ahead = 120;
        Json body =
            obstacle("crocodile", "JumpBarrier", "Obstacle", {0, 2, 0}, {8, 4, 20}, "crocodile", false);
        Json tail = {{"name", "Tail"},
                     {"position", {0, 2, 10}},
                     {"children", Json::array({box("tailLook", {0, 0, 6}, {4, 2, 12}, "crocodile")})}};
        Json neck = {{"name", "Neck"},
                     {"position", {0, 2, -10}},
                     {"children", Json::array({box("jaw", {0, 0, -5}, {6, 2, 10}, "crocodile"),
                                               box("snout", {0, 2, -5}, {6, 2, 10}, "crocodile")})}};
        Json swimmer = {{"name", "Body"}, {"position", {0, 0, ahead}}, {"children", {body, tail, neck}}};
        return {{"name", "Crocodile"},
                {"position", {x, 0, z}},
                {"components", Json::array({clipAnimation({"croc_swim", "croc_bite"}),
                                            {{"type", "TrackObjectNew"}},
                                            {{"type", "MovingOCrocodileNew"},
                                             {"speed", 0.5f},
                                             {"trigger", 60},
                                             {"runClip", "croc_swim"},
                                             {"attackClip", "croc_bite"},
                                             {"audioClip", "prop_boom"},
                                             {"neck", "Body/Neck"}}})},
                {"children", Json::array({swimmer})}};
    }

    // A crate swaying high over the lane that drops into it when the runner is a second
    // away; its trigger zone lies on a layer the runner's contacts ignore.
    Json droppingCrate(float x, float z) const {
        Json model = obstacle("crate", "JumpBarrier", "Obstacle", {0, 40, 0}, {14, 8, 6}, "kick", false);
        model["name"] = "Model";
        Json zone = {{"name", "Trigger"},
                     {"layer", "KeepOnHelmet"},
                     {"components", Json::array({{{"type", "BoxCollider"},
                                                  {"isTrigger", true},
                                                  {"size", {60, 40, 4}},
                                                  {"center", {0, 20, 0}}},
                                                 {{"type", "OnTriggerObjectNew"}}})}};
        return {{"name", "DroppingCrate"},
                {"position", {x, 0, z}},
                {"components", Json::array({clipAnimation({"crate_sway", "crate_drop"}),
                                            {{"type", "TrackObjectNew"}},
                                            {{"type", "TriggerOAnimationNew"},
                                             {"interval", 1},
                                             {"onTrigger", "Trigger"},
                                             {"idleClip", "crate_sway"},
                                             {"triggerClip", "crate_drop"},
                                             {"triggerAudio", "prop_box_fall_sfx"}}})},
                {"children", Json::array({model, zone})}};
    }

    void addFullWidth(Json& out, const std::vector<std::string>& rows) const {
        std::size_t length = rows[0].size();
        for (char kind : {'U', 'S', 'G'}) {
            std::size_t i = 0;
            while (i < length) {
                auto marked = [&](std::size_t k) {
                    return rows[0][k] == kind || rows[1][k] == kind || rows[2][k] == kind;
                };
                if (!marked(i)) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < length && marked(j)) {
                    ++j;
                }
                float z0 = static_cast<float>(i) * kCell;
                float len = static_cast<float>(j - i) * kCell;
                out.push_back(kind == 'U' ? tunnel(z0, len) : kind == 'S' ? stairs(z0, len) : gate(z0, len));
                i = j;
            }
        }
    }

    Json tunnel(float z0, float len) const {
        Json t = {{"name", "Tunnel"},
                  {"tag", "Tunnel"},
                  {"layer", "KeepOnHelmet"},
                  {"position", {0, 20, z0 + len / 2}},
                  {"components",
                   Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {64, 40, len}}},
                                {{"type", "TunnelNew"}, {"tunnelType", 0}}})},
                  {"children",
                   {box("roof", {0, 24, 0}, {76, 4, len}, "tunnel"),
                    box("wallL", {-36, 0, 0}, {4, 48, len}, "tunnel"),
                    box("wallR", {36, 0, 0}, {4, 48, len}, "tunnel")}}};
        return t;
    }

    // The city portal: touching it anywhere across the lanes starts the crossing. The
    // banner is what the pickup hides once touched; the posts stay.
    Json gate(float z0, float len) const {
        Json banner = box("Banner", {0, 14, 0}, {64, 6, 2}, "portal");
        return {{"name", "CityGate"},
                {"tag", "Pickup"},
                {"layer", "Pickup"},
                {"position", {0, 18, z0 + len / 2}},
                {"components",
                 Json::array({{{"type", "TrackObjectNew"}},
                              {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {64, 36, len}}},
                              {{"type", "TransltionPickupNew"}}})},
                {"children",
                 {banner, box("postL", {-32, -4, 0}, {4, 30, 4}, "portal"),
                  box("postR", {32, -4, 0}, {4, 30, 4}, "portal")}}};
    }

    Json stairs(float z0, float len) const {
        float rise = 16;
        float angle = -std::atan2(rise, len) * 180.0f / 3.14159265f;
        Json steps = box("steps", {0, rise / 2, 0}, {60, 1, std::sqrt(len * len + rise * rise)}, "ramp");
        steps["rotation"] = {angle, 0, 0};
        steps["components"].push_back({{"type", "BoxCollider"}, {"size", {1, 1, 1}}});
        return {{"name", "Stairs"},
                {"tag", "Stairs"},
                {"layer", "KeepOnHelmet"},
                {"position", {0, 0, z0 + len / 2}},
                {"components", Json::array({{{"type", "BoxCollider"},
                                             {"isTrigger", true},
                                             {"center", {0, 10, 0}},
                                             {"size", {64, 20, len}}},
                                            {{"type", "TunnelNew"},
                                             {"tunnelType", 1},
                                             {"start", "Start"},
                                             {"end", "End"},
                                             {"fadeInOut", "Fade"}}})},
                {"children",
                 {{{"name", "Start"}, {"position", {0, 0, -len / 2}}},
                  {{"name", "Fade"}, {"position", {0, rise / 2, 0}}},
                  {{"name", "End"}, {"position", {0, rise, len / 2}}},
                  steps}}};
    }

    // Ground, rails and the city's buildings along a piece.
    Json scenery(float length, int seed) const {
        Json c = Json::array();
        Json ground = box("ground", {0, -1, length / 2}, {80, 2, length}, "ground");
        ground["tag"] = "Ground";
        ground["components"].push_back({{"type", "BoxCollider"}, {"size", {1, 1, 1}}});
        c.push_back(ground);
        for (float x : kLaneX) {
            c.push_back(box("rail", {x, 0.2f, length / 2}, {10, 0.4f, length}, "rail"));
        }
        int n = static_cast<int>(length / 100);
        for (int k = 0; k < n; ++k) {
            float h = 30 + static_cast<float>((seed * 37 + k * 53) % 60);
            float z = 50 + static_cast<float>(k) * 100;
            c.push_back(box("building", {-62, h / 2, z}, {40, h, 90}, k % 2 ? "building" : "building2"));
            float h2 = 30 + static_cast<float>((seed * 41 + k * 29) % 60);
            c.push_back(box("building", {62, h2 / 2, z}, {40, h2, 90}, k % 2 ? "building2" : "building"));
        }
        return c;
    }

    // Where a runner is put back after falling into water: one check point on each
    // stretch of the middle lane (the lane a revive starts in) that is clear ground in
    // every variant for kCheckPointRun cells, a cell into the stretch so that the runner
    // lands clear of whatever ends it. A piece with no such stretch (many variants of
    // barriers) gets one at the start of its longest clear stretch.
    static Json checkPoints(const Piece& p) {
        constexpr std::size_t kCheckPointRun = 5;
        const std::size_t length = p.variants[0][0].size();
        Json out = Json::array();
        std::size_t run = 0;
        std::size_t longest = 0;
        std::size_t longestStart = 0;
        for (std::size_t k = 0; k < length; ++k) {
            run = clearForCheckPoint(p, k) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                longestStart = k + 1 - run;
            }
            if (run == kCheckPointRun) {
                out.push_back(checkPoint(k + 2 - kCheckPointRun));
            }
        }
        if (out.empty() && longest > 0) {
            out.push_back(checkPoint(longestStart));
        }
        return out;
    }

    static Json checkPoint(std::size_t cell) {
        return {{"y", 0}, {"Z", static_cast<float>(cell) * kCell + kCell / 2}};
    }

    // A middle-lane cell a runner can be put down on: level ground with nothing that
    // could reach it there (a wall stands beside its lane). Things that move down the middle lane make every
    // cell before them unsafe, stairs change the height of all that follows, and a shifted barrier may move
    // into the middle lane from either side.
    static bool clearForCheckPoint(const Piece& p, std::size_t k) {
        const std::string clear = ".caPX";
        for (const auto& rows : p.variants) {
            const std::string& middle = rows[1];
            if (clear.find(middle[k]) == std::string::npos) {
                return false;
            }
            if (middle.find_first_of("MAD", k) != std::string::npos) {
                return false;
            }
            for (const auto& row : rows) {
                if (row.find('S') <= k || (p.shift && (row[k] == 'H' || row[k] == 'L'))) {
                    return false;
                }
            }
        }
        return true;
    }

    Json piece(const Piece& p, int sub, int copy, int seed) const {
        float length = static_cast<float>(p.variants[0][0].size()) * kCell;
        Json comp = {{"type", "TrackPieceNew"},
                     {"subscene", sub},
                     {"trackPieceType", typeNumber(p.type)},
                     {"zSize", length},
                     {"probability", p.prob},
                     {"zMinimum", p.zmin},
                     {"Difficulty", diffNumber(p.diff)},
                     {"CheckPoints", checkPoints(p)}};
        if (p.zmax >= 0) {
            comp["zMaximum"] = p.zmax;
            comp["zMaximumActive"] = true;
        }
        if (p.next >= 0) {
            comp["nextCityOrder"] = p.next;
        }
        std::string name =
            city_.name + "_" + p.name + "_s" + std::to_string(sub) + "_" + std::to_string(copy);
        Json children = scenery(length, seed);
        if (p.variants.size() == 1 && p.mirror) {
            children.push_back(mirrored(layout(p.variants[0], "Layout", p.shift)));
        } else if (p.variants.size() == 1) {
            Json l = layout(p.variants[0], "Layout", p.shift);
            for (auto& child : l["children"]) {
                children.push_back(child);
            }
        } else {
            Json randomizer = {{"type", p.hold ? "RandomizerHoldNew" : "RandomizerOneNew"}};
            Json group = {{"name", "Variants"}};
            group["children"] = Json::array();
            Json refs = Json::array();
            for (std::size_t v = 0; v < p.variants.size(); ++v) {
                std::string variant = "Variant" + std::to_string(v);
                Json l = layout(p.variants[v], variant, p.shift);
                group["children"].push_back(p.mirror ? mirrored(l) : l);
                refs.push_back(variant);
            }
            if (p.hold) {
                randomizer["children"] = refs;
            }
            group["components"] = Json::array({randomizer});
            children.push_back(group);
        }
        Json object = {{"name", name},
                       {"tag", "Track"},
                       {"layer", "Track"},
                       {"position", {0, -1000, 0}},
                       {"components", Json::array({comp})},
                       {"children", children}};
        return object;
    }

    Json scene() const {
        std::string root = city_.name + "Track";
        Json track = {{"name", root},
                      {"components", Json::array({{{"type", "TrackNew"},
                                                   {"MapType", city_.mapType},
                                                   {"cityName", city_.name},
                                                   {"trackLeft", root + "/TrackLeft"},
                                                   {"trackRight", root + "/TrackRight"},
                                                   {"numberOfTracks", 3},
                                                   {"aheadDistance", kAhead},
                                                   {"cleanUpDistance", kCleanUp}}})}};
        Json children = Json::array({{{"name", "TrackLeft"}, {"position", {kLaneX[0], 0, 0}}},
                                     {{"name", "TrackRight"}, {"position", {kLaneX[2], 0, 0}}}});
        int seed = 0;
        for (auto& p : city_.pieces) {
            for (int sub : p.subs) {
                for (int copy = 0; copy < p.copies; ++copy) {
                    Json object = piece(p, sub, copy, ++seed);
                    prefixRefs(object, root);
                    children.push_back(object);
                }
            }
        }
        track["children"] = children;
        Json objects = Json::array({track});
        if (!city_.theme.is_null()) {
            objects.push_back({{"name", city_.name + "Theme"}, {"components", Json::array({city_.theme})}});
        }
        return {{"objects", objects}, {"settings", {{"city", city_.name}}}};
    }

    Json asset() const {
        Json a = city_.asset;
        a["sceneName"] = city_.name;
        a["iconName"] = "icon_city_" + city_.name;
        a["texturePath"] = "City/" + city_.name;
        Json subs = Json::array();
        for (auto& s : city_.subScenes) {
            subs.push_back(s.json);
        }
        a["subScenes"] = subs;
        return a;
    }

private:
    // The layout swaps its outer lanes at random at every laying; it is laid before its
    // children, so the coins and obstacles take their places on the side it chose.
    static Json mirrored(Json layout) {
        Json components = layout.contains("components") ? layout["components"] : Json::array();
        components.push_back({{"type", "TrackObjectNew"}});
        components.push_back({{"type", "MirrorNew"}});
        layout["components"] = components;
        return layout;
    }

    Json shifted(Json obstacle) const {
        if (shift_) {
            obstacle["components"].push_back({{"type", "SelectorOffsetNew"}});
        }
        return obstacle;
    }

    const City& city_;
    mutable bool shift_ = false;
};

// The runner's capsule does not walk up slopes steeper than 45 degrees: a ramp must rise
// to the train roof over at least this many cells (40 units give 38.7 degrees).
constexpr int kMinRampCells = 4;

bool rampsClimbable(const Piece& piece) {
    for (const auto& variant : piece.variants) {
        for (const std::string& row : variant) {
            for (std::size_t i = 0; i < row.size();) {
                std::size_t j = i;
                while (j < row.size() && row[j] == row[i]) {
                    ++j;
                }
                if (row[i] == 'R' && j - i < static_cast<std::size_t>(kMinRampCells)) {
                    return false;
                }
                i = j;
            }
        }
    }
    return true;
}

bool check(const City& city) {
    bool ok = true;
    auto where = "city " + city.name;
    if (city.subScenes.empty()) {
        return fail(where, "no sub-scenes");
    }
    for (auto& p : city.pieces) {
        if (typeNumber(p.type) < 0) {
            ok = fail(where, "piece " + p.name + ": unknown type " + p.type);
        }
        if (p.variants.empty() || p.variants[0][0].empty()) {
            ok = fail(where, "piece " + p.name + " has no length");
        }
        // The hold table names variants by index; every index it holds must exist.
        if (p.hold && p.variants.size() < kHoldVariants) {
            ok = fail(where, "piece " + p.name + ": a hold group needs " + std::to_string(kHoldVariants) +
                                 " variants, it has " + std::to_string(p.variants.size()));
        }
        if (p.mirror) {
            for (auto& v : p.variants) {
                if (std::any_of(v.begin(), v.end(),
                                [](const std::string& row) { return row.find('X') != std::string::npos; })) {
                    ok =
                        fail(where, "mirrored piece " + p.name + " holds a wall (X), whose side cannot swap");
                }
            }
        }
        if (!rampsClimbable(p)) {
            ok = fail(where, "piece " + p.name + ": a ramp shorter than " + std::to_string(kMinRampCells) +
                                 " cells is too steep for the runner to climb");
        }
        if (p.type == "CityTransition") {
            for (auto& v : p.variants) {
                if (std::none_of(v.begin(), v.end(),
                                 [](const std::string& row) { return row.find('G') != std::string::npos; })) {
                    ok = fail(where, "portal piece " + p.name + " has a variant without a city gate (G)");
                }
            }
            if (p.next < 0) {
                ok = fail(where, "portal piece " + p.name + " names no next city (next=)");
            }
        }
    }
    for (auto& s : city.subScenes) {
        std::map<std::string, float> length;
        std::map<std::string, int> count;
        float easy = 0;
        for (auto& p : city.pieces) {
            if (p.variants.empty()) {
                continue;
            }
            int copies = 0;
            for (int sub : p.subs) {
                copies += sub == s.order ? p.copies : 0;
            }
            float l = static_cast<float>(p.variants[0][0].size()) * kCell * static_cast<float>(copies);
            bool always = p.zmin <= 0 && p.zmax < 0;
            length[p.type] += (p.type != "Normal" || always) ? l : 0;
            count[p.type] += copies;
            if (p.type == "Normal" && p.diff == "Easy") {
                easy += l;
            }
        }
        std::string sw = where + " sub-scene " + std::to_string(s.order);
        // Laid track spans the clean-up distance behind and the look-ahead in front.
        if (length["Normal"] < 2 * (kAhead + kCleanUp)) {
            ok = fail(sw, "normal pieces without a window cover " + std::to_string(length["Normal"]) +
                              " units; " + std::to_string(2 * (kAhead + kCleanUp)) + " needed");
        }
        if (easy < 2 * kAhead) {
            ok = fail(sw, "easy pieces cover " + std::to_string(easy) + " units; " +
                              std::to_string(2 * kAhead) + " needed");
        }
        if (count["ChestNew"] < 1) {
            ok = fail(sw, "no chest piece");
        }
        if (city.subScenes.size() > 1 && count["SubsceneTransition"] < 1) {
            ok = fail(sw, "no sub-scene transition piece");
        }
        if (s.json.value("allowCityEnd", false) && count["CityTransition"] < 1) {
            ok = fail(sw, "city end allowed but no portal piece");
        }
        if (length["Jetpack"] < kAhead + kCleanUp + 2000) {
            ok = fail(sw, "flypack corridor pieces cover " + std::to_string(length["Jetpack"]) + " units");
        }
        if (count["Jetpacklanding"] < 1) {
            ok = fail(sw, "no flypack landing piece");
        }
    }
    return ok;
}

bool writeJson(const fs::path& path, const Json& json, bool compact) {
    fs::create_directories(path.parent_path());
    std::string text = json.dump(compact ? -1 : 1) + "\n";
    // Leave files that did not change alone, so the build does not see new content.
    {
        std::ifstream in(path);
        std::stringstream old;
        old << in.rdbuf();
        if (in && old.str() == text) {
            return true;
        }
    }
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: trackbuild <assets folder>\n";
        return 2;
    }
    fs::path assets = argv[1];
    std::vector<City> cities;
    bool ok = true;
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(assets / "TrackSource")) {
        if (entry.path().extension() == ".track") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        City city;
        if (!parse(f, city) || !check(city)) {
            ok = false;
            continue;
        }
        cities.push_back(std::move(city));
    }
    std::map<int, std::string> orders;
    for (auto& c : cities) {
        int order = c.asset.value("order", 0);
        if (!orders.emplace(order, c.name).second) {
            ok = fail("city " + c.name, "order " + std::to_string(order) + " is taken by " + orders[order]);
        }
    }
    if (cities.size() < 3 || !orders.count(0)) {
        ok = fail(assets.string(), "three cities at least, one of them of order 0");
    }
    if (!ok) {
        return 1;
    }
    for (auto& c : cities) {
        Builder b(c);
        if (!writeJson(assets / "Scenes" / (c.name + ".json"), b.scene(), true) ||
            !writeJson(assets / "City" / (c.name + ".json"), b.asset(), false)) {
            std::cerr << "cannot write the content of " << c.name << "\n";
            return 1;
        }
    }
    std::cout << "trackbuild: " << cities.size() << " cities built\n";
    return 0;
}
