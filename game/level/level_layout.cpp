/*
 * Copies a generated level out of the live level manager into a plain snapshot, then turns that
 * snapshot into JSON or a readable table. Data runs one way: CollectLevelLayout reads the manager,
 * its planets and the player status, and the two text functions see only the finished LevelLayout.
 * Collecting therefore has to come after generation, while the planets still exist; printing can
 * happen at any later time. The seed is passed through and never checked against the level, but
 * the share code is computed from it, so the caller must give the seed the level was really built
 * with.
 */
#include "game/level/level_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/float_text.h"
#include "game/level/level_code.h"
#include "game/level/planet.h"
#include "game/level/play_level_manager.h"
#include "game/player/player_manager.h"

namespace zv {
namespace {

using ordered_json = nlohmann::ordered_json;

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The shortest text that reads back as the same float, as a double: JSON then prints 0.52,
// not 0.5199999809265137.
double Num(float f) {
  return std::strtod(ShortestFloatText(f).c_str(), nullptr);
}

// Starts from an explicit array so that an empty list prints as [] and not as null.
ordered_json Json(const std::vector<std::int32_t>& list) {
  ordered_json a = ordered_json::array();
  for (std::int32_t v : list) a.push_back(v);
  return a;
}

}  // namespace

// Positions are read from the transforms at the time of the call, so a planet that sways is
// recorded wherever its tween has brought it. Collect before the tweens advance if the starting
// layout is wanted.
LevelLayout CollectLevelLayout(const PlayLevelManager& level, std::uint64_t seed) {
  LevelLayout out;
  out.level = level.currentLevel;
  out.seed = seed;
  out.zone = level.zone;
  out.planetNumInLevel = level.planetNumInLevel;
  out.MinY = level.MinY;
  out.MaxY = level.MaxY;
  // Without a player manager or status, the snapshot keeps its default player level of 1.
  if (PlayerManager* players = PlayerManager::instance(); players && players->playerStatus) {
    out.playerLevel = players->playerStatus->playerlevels;
  }
  out.speedAddPercentage = level.speedAddPercentage;
  out.powerUpEnable = level.powerUpEnable;
  out.powerUpIdx = level.powerUpIdx;
  out.bouncyPlanetIndexList = level.bouncyPlanetIndexList;
  out.rewardZoneIndexList = level.rewardZoneIndexList;
  out.portalIndexList = level.portalIndexList;
  out.lightningObstacleIndexList = level.lightningObstacleIndexList;
  out.infoItemEnable = level.infoItemEnable;
  out.infoItemIndex = level.infoItemIndex;
  if (const GameObject* goal = level.endingArea.get()) {
    out.endingArea = goal->transform().position();
  }
  // k is the slot in planetList and also selects the template index, while the feature lookups
  // below compare against the planet's own _index. Empty slots are skipped, so the snapshot can
  // hold fewer planets than planetNumInLevel.
  for (size_t k = 0; k < level.planetList.size(); ++k) {
    const Planet* p = level.planetList[k].get();
    if (!p) continue;
    PlanetLayout pl;
    pl.index = p->_index;
    pl.templateIndex =
        k < level.planetTemplateIndexList.size() ? level.planetTemplateIndexList[k] : 0;
    pl.position = p->transform().position();
    pl.triggerRadius = p->TriggerRadius();
    pl.speed = p->_speed;
    pl.gravity = p->_gravity;
    // These three flags are set by the generator only once the object has been placed. The portal,
    // reward zone, info item and bouncy flags below come from the drawn indices instead, so they
    // tell what was chosen for the planet.
    pl.hasObstacle = p->hasObstacle;
    pl.hasLightningObstacle = p->hasLightningObstacle;
    pl.hasCoin = p->hasCoin;
    // No moveEnable test here: planet 2 of level 9 moves even with that switch off, and the list
    // holds just the planets that were given a sway.
    pl.moving = Contains(level.movingPlanetIndexList, pl.index);
    pl.hasPortal = level.portalEnable && Contains(level.portalIndexList, pl.index);
    pl.hasRewardZone = level.rewardZoneEnable && Contains(level.rewardZoneIndexList, pl.index);
    // The switch must be tested too, because infoItemIndex is not reset when a level has no info
    // item and may still hold an earlier draw.
    pl.hasInfoItem = level.infoItemEnable && level.infoItemIndex == pl.index;
    // A bouncy planet ending at planet i hangs under planet i - 1.
    pl.hasBouncyAfter =
        level.bouncyPlanetEnable && Contains(level.bouncyPlanetIndexList, pl.index + 1);
    out.planets.push_back(pl);
  }
  return out;
}

// Keys print in the order they are first assigned, so moving an assignment changes the output
// bytes even when the values stay the same.
std::string LevelLayoutJson(const LevelLayout& l, bool withCode) {
  ordered_json j;
  j["level"] = l.level;
  j["seed"] = l.seed;
  if (withCode) {
    // The level's share code; none for a seed wider than 32 bits.
    if (const auto code = LevelCodeFor(l.level, l.seed)) {
      j["code"] = *code;
    } else {
      j["code"] = nullptr;
    }
  }
  j["zone"] = l.zone;
  j["planetNumInLevel"] = l.planetNumInLevel;
  j["MinY"] = Num(l.MinY);
  j["MaxY"] = Num(l.MaxY);
  j["playerLevel"] = l.playerLevel;
  j["speedAddPercentage"] = Num(l.speedAddPercentage);
  j["powerUpEnable"] = l.powerUpEnable;
  j["powerUpIdx"] = l.powerUpIdx;
  j["bouncyPlanetIndexList"] = Json(l.bouncyPlanetIndexList);
  j["rewardZoneIndexList"] = Json(l.rewardZoneIndexList);
  j["portalIndexList"] = Json(l.portalIndexList);
  j["lightningObstacleIndexList"] = Json(l.lightningObstacleIndexList);
  j["infoItemEnable"] = l.infoItemEnable;
  j["infoItemIndex"] = l.infoItemIndex;
  j["endingArea"] = ordered_json::array({Num(l.endingArea.x), Num(l.endingArea.y)});
  ordered_json planets = ordered_json::array();
  for (const PlanetLayout& p : l.planets) {
    ordered_json e;
    e["index"] = p.index;
    // The template value has two JSON types, the string "powerup" or a number, and a reader has to
    // accept both.
    if (p.templateIndex == PlayLevelManager::kPowerUpTemplate) {
      e["template"] = "powerup";
    } else {
      e["template"] = p.templateIndex;
    }
    e["position"] = ordered_json::array({Num(p.position.x), Num(p.position.y)});
    e["triggerRadius"] = Num(p.triggerRadius);
    e["speed"] = Num(p.speed);
    e["gravity"] = Num(p.gravity);
    e["hasObstacle"] = p.hasObstacle;
    e["hasLightningObstacle"] = p.hasLightningObstacle;
    e["hasCoin"] = p.hasCoin;
    e["moving"] = p.moving;
    e["hasPortal"] = p.hasPortal;
    e["hasRewardZone"] = p.hasRewardZone;
    e["hasInfoItem"] = p.hasInfoItem;
    e["hasBouncyAfter"] = p.hasBouncyAfter;
    planets.push_back(std::move(e));
  }
  j["planets"] = std::move(planets);
  return j.dump(2) + "\n";
}

// Floats are rounded to two or three decimals here, so two slightly different layouts can print
// the same table; compare the JSON when exact values matter.
std::string LevelLayoutTable(const LevelLayout& l, bool withCode) {
  std::string out;
  // snprintf cuts off whatever exceeds this buffer, so only lines of bounded length go through it.
  // The index lists vary in length and are appended as strings.
  char line[256];
  auto list = [](const std::vector<std::int32_t>& v) {
    if (v.empty()) return std::string("none");
    std::string s;
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + std::to_string(v[i]);
    return s;
  };
  // The cast is needed because %llu expects unsigned long long, and std::uint64_t is a different
  // type on some platforms.
  std::snprintf(
      line, sizeof line, "Level %d (zone %d), seed %llu: %d planets, gaps %.3f to %.3f units\n",
      l.level, l.zone, static_cast<unsigned long long>(l.seed), l.planetNumInLevel, l.MinY, l.MaxY);
  out += line;
  if (withCode) {
    const auto code = LevelCodeFor(l.level, l.seed);
    out += "Code: " + (code ? *code : std::string("none (the seed is wider than 32 bits)")) + "\n";
  }
  std::snprintf(line, sizeof line, "Player level %d, speed add %.2f%%\n", l.playerLevel,
                l.speedAddPercentage);
  out += line;
  out += "Power-up planet: " +
         (l.powerUpEnable ? "planet " + std::to_string(l.powerUpIdx) : std::string("none")) +
         "; info item: " +
         (l.infoItemEnable ? "planet " + std::to_string(l.infoItemIndex) : std::string("none")) +
         "\n";
  out += "Bouncy links: " + list(l.bouncyPlanetIndexList) +
         "; reward zones: " + list(l.rewardZoneIndexList) +
         "; portals: " + list(l.portalIndexList) +
         "; lightning: " + list(l.lightningObstacleIndexList) + "\n";
  std::snprintf(line, sizeof line, "Ending area at (%.3f, %.3f)\n\n", l.endingArea.x,
                l.endingArea.y);
  out += line;
  // Headings for the row format at the end of the loop; a column added or resized there needs the
  // same edit here.
  out += "  #  template        x         y  radius   speed  gravity  features\n";
  for (const PlanetLayout& p : l.planets) {
    std::string features;
    // Joins with a bare comma, so the features stay one word without spaces: a meteor and a
    // diamond give "meteor,diamond".
    auto add = [&features](bool on, const char* name) {
      if (on) features += (features.empty() ? "" : ",") + std::string(name);
    };
    add(p.hasObstacle, "meteor");
    add(p.hasLightningObstacle, "lightning");
    add(p.hasCoin, "diamond");
    add(p.moving, "moving");
    add(p.hasPortal, "portal");
    add(p.hasRewardZone, "reward-zone");
    add(p.hasInfoItem, "info-item");
    add(p.hasBouncyAfter, "bouncy-after");
    const std::string tmpl = p.templateIndex == PlayLevelManager::kPowerUpTemplate
                                 ? "powerup"
                                 : std::to_string(p.templateIndex);
    // With all eight features the last column takes 73 characters after 60 for the other columns,
    // well within the buffer. A planet without features prints "-", so the column is never blank.
    std::snprintf(line, sizeof line, "%3d  %-8s %9.3f %9.3f %7.3f %7.3f %8.3f  %s\n", p.index,
                  tmpl.c_str(), p.position.x, p.position.y, p.triggerRadius, p.speed, p.gravity,
                  features.empty() ? "-" : features.c_str());
    out += line;
  }
  return out;
}

}  // namespace zv
