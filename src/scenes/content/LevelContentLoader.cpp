/*
 * Turns the parsed level file into the level, pickup, environment and ocean records of GameContent
 * and fills its level spawner and game time settings. Each section is read through Node, so the
 * first bad value throws a Problem and ends the load with whatever was stored before it still in
 * place. Order matters: pickups give the trigger radii that the placements in levels are checked
 * against, and the finished levels are what the tutorial, the playing order and the environment
 * tiles are checked against. Records point at one another inside the same GameContent, so that
 * object has to stay where it is once it is filled.
 */
#include "scenes/content/LevelContentLoader.h"

// Contents
//   Placements        single [position, height] pairs, lines and arcs of them
//   Levels            tracks, gaps, pickups, the tutorial's time stop
//   Pickups, scenery  coin and canister templates, environments, ocean
//   Read              the file in order, then the spawner's and the time controller's records

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "scenes/GameContent.h"

namespace bc {
namespace {

using content::Node;

// ---------------------------------------------------------------------------------------------
// Placements

struct Track {
    // In each point x runs along the track, the z of the messages, and y is the height.
    std::vector<Vector2> points;
    float length = 0;  // of the polyline through the points: a little short of the curve
};

// Sums the straight distances between neighbours, so slopes count in full: (0, 0), (3, 4), (6, 4)
// gives 5 + 3 = 8 although x only advances by 6. Fewer than two points give 0.
float PolylineLength(const std::vector<Vector2>& points)
{
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += glm::length(points[i] - points[i - 1]);
    return length;
}

// Reads a place on the track in one of two units, told apart by size alone: up to 1 it is a
// fraction of the track, above 1 a distance along it. Only a distance is compared with the length,
// and the number is returned as written, so whoever uses it has to make the same distinction. On a
// track 80 long, 0.5 and 60 pass and 90 fails.
float Position(const Node& n, const Track& track)
{
    const float position = n.NumberAtLeast(0);
    if (position > 1 && position > track.length)
        n.Fail(fmt::format("{} lies beyond the end of the track (about {:.0f} units long)", position, track.length));
    return position;
}

// Keeps the whole trigger sphere, not just its centre, above the ground by the clearance. The
// caller passes the node of the height so that the message points at that number.
void CheckHeight(const Node& n, float height, float radius)
{
    if (height < radius + LevelContentLoader::PickupClearance)
        n.Fail(fmt::format("a height of {} puts the trigger (radius {}) into the ground; use at least {}", height, radius,
                           radius + LevelContentLoader::PickupClearance));
}

// [position, height], {"line": [from, to], "count": n, "height": h} or the same with "arc" and
// "rise": n placements evenly spaced from `from` to `to`, an arc rising by `rise` in the middle.
void ReadPlacements(const Node& list, const Track& track, float radius, std::vector<Vector2>& out)
{
    // Appends to `out` in file order. The radius has to be the final one of the pickup kind, since
    // each height is tested against it here and not again later.
    for (const Node& entry : list.Elements()) {
        // Has is false for anything but an object, so plain pairs come this way. An object with
        // neither member comes too and fails in Elements as not being an array.
        if (!entry.Has("line") && !entry.Has("arc")) {
            const std::vector<Node> pair = entry.Elements();
            if (pair.size() != 2) entry.Expected("[position, height] or a line or arc of them");
            const float position = Position(pair[0], track);
            const float height = pair[1].Number();
            CheckHeight(pair[1], height, radius);
            out.emplace_back(position, height);
            continue;
        }
        // An entry with both members counts as an arc, and its "line" is then refused as unknown.
        const bool arc = entry.Has("arc");
        if (arc) entry.ExpectObject({"arc", "count", "height", "rise"});
        else entry.ExpectObject({"line", "count", "height"});
        const Node span = entry.Member(arc ? "arc" : "line");
        const std::vector<Node> ends = span.Elements();
        if (ends.size() != 2) span.Expected("[from, to]");
        const float from = Position(ends[0], track), to = Position(ends[1], track);
        if (!(from < to)) span.Fail("must run forwards: from below to");
        // The steps in between are interpolated as plain numbers, which makes sense only if both
        // ends use the same unit. [0.2, 0.8] and [20, 60] pass; [0.5, 20] fails, and so does [0,
        // 20], because 0 counts as a fraction.
        if ((from <= 1) != (to <= 1))
            span.Fail("mixes a fraction of the track (up to 1) with a distance (above 1); use one kind");
        const Node countNode = entry.Member("count");
        const int count = countNode.Integer();
        if (count < 1 || count > 100) countNode.Fail(fmt::format("must be from 1 to 100, got {}", count));
        const Node heightNode = entry.Member("height");
        const float height = heightNode.Number();
        CheckHeight(heightNode, height, radius);
        const float rise = arc ? entry.Member("rise").Number() : 0.0f;
        // A negative rise makes a dip whose lowest point is height + rise, while a positive one
        // leaves the ends lowest, and those have passed already. The middle is tested even when
        // the count puts no pickup exactly there.
        if (arc && height + std::min(rise, 0.0f) < radius + LevelContentLoader::PickupClearance)
            entry.Member("rise").Fail("takes the middle of the arc into the ground");
        for (int k = 0; k < count; ++k) {
            // Both ends get a pickup: [10, 30] with count 5 gives 10, 15, 20, 25, 30. With height
            // 1 and rise 2 the arc's heights are about 1, 2.41, 3, 2.41, 1. A single pickup sits
            // at `from` without any rise; the special case avoids dividing 0 by 0.
            const float t = count == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(count - 1);
            out.emplace_back(from + (to - from) * t, height + rise * std::sin(std::numbers::pi_v<float> * t));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Levels

TrackLook ReadLook(const Node& n, TrackLook look)
{
    // `look` arrives as a copy holding the fallback values, and members left out keep them. Looks
    // stack this way: the TrackLook defaults, then the file's "track", then the level's own
    // "look".
    n.ExpectObject({"width", "thickness", "top", "side"});
    if (const auto x = n.Optional("width")) look.width = x->Positive();
    if (const auto x = n.Optional("thickness")) {
        look.thickness = x->Positive();
        // The pits under gaps reach this far below the track; their walls stay under the road.
        if (look.thickness > LevelTemplate::GapFloorDepth - 2)
            x->Fail(fmt::format("must be at most {}, or the pits under gaps would reach into the road",
                                LevelTemplate::GapFloorDepth - 2));
    }
    if (const auto x = n.Optional("top")) look.top = x->ColorValue();
    if (const auto x = n.Optional("side")) look.side = x->ColorValue();
    return look;
}

// One reader serves all levels of a file, because the set of ids it keeps is what finds a repeated
// id.
class LevelReader {
public:
    LevelReader(GameContent& out, TrackLook look) : _out(out), _look(look) {}

    void Read(const Node& n)
    {
        n.ExpectObject({"id", "points", "gaps", "coins", "canisters", "timeStop", "look"});
        // Appended before anything is read, so a level that fails halfway is left in the list. The
        // reference is meant for this call only.
        LevelTemplate& level = _out.levels.emplace_back();
        const Node idNode = n.Member("id");
        level.id = idNode.NonEmptyString();
        if (!_ids.insert(level.id).second) idNode.Fail("\"" + level.id + "\" is already the id of another level");
        level.look = n.Has("look") ? ReadLook(n.Member("look"), _look) : _look;
        // These are addresses inside the GameContent, shared by all levels, not copies of the
        // templates.
        level.coin = &_out.coin;
        level.canister = &_out.canister;

        Track track;
        const Node points = n.Member("points");
        for (const Node& point : points.Elements()) {
            const Vector2 p = point.Vec2();
            // Strictly rising x lets the checks below, and the one on the environment tiles, take
            // the first and last point as the track's extent.
            if (!track.points.empty() && p.x <= track.points.back().x)
                point.Fail("must lie further along the track than the point before");
            track.points.push_back(p);
        }
        // Has to come before the front() and back() calls below, which need a point to look at.
        if (track.points.size() < 2) points.Fail("needs at least two points");
        if (track.points.front().x > LevelContentLoader::StartBehind)
            points.Elements()[0].Fail(fmt::format("must start at z {} or behind, under the garage, where the vehicle "
                                                  "is dropped",
                                                  LevelContentLoader::StartBehind));
        // Since x rises, the loop can stop at the first point past the garage. Every element added
        // exactly one point, so the same index finds the node to blame.
        for (std::size_t i = 0; i < track.points.size() && track.points[i].x <= LevelContentLoader::StartAhead; ++i)
            if (track.points[i].y > LevelContentLoader::StartHighest)
                points.Elements()[i].Fail(fmt::format("is {} high under the garage (z up to {}); at most {} leaves room "
                                                      "for the vehicle above it",
                                                      track.points[i].y, LevelContentLoader::StartAhead,
                                                      LevelContentLoader::StartHighest));
        if (track.points.back().x <= LevelContentLoader::StartAhead)
            points.Fail(fmt::format("must run on past z {}", LevelContentLoader::StartAhead));
        // Needed before any pickup or time stop is read: with the length still 0, Position would
        // refuse every distance above 1.
        track.length = PolylineLength(track.points);
        level.points = track.points;

        if (const auto gaps = n.Optional("gaps")) {
            constexpr float Shoulder = 2.0f;  // ground kept at either end of the track
            float lastEnd = track.points.front().x;
            for (const Node& gapNode : gaps->Elements()) {
                // Gaps are given in z, as the points are, and not as a fraction or a distance
                // along the slope like the pickups.
                const Vector2 gap = gapNode.Vec2();
                if (!(gap.x < gap.y)) gapNode.Fail("must run forwards: from below to");
                if (gap.x < LevelContentLoader::StartAhead)
                    gapNode.Fail(fmt::format("starts before z {}: the vehicle is dropped there", LevelContentLoader::StartAhead));
                // Also forces the gaps to be listed in order along the track. After a gap [20, 25]
                // the next may start at 27 or later; the first gap is measured from the start of
                // the track.
                if (gap.x < lastEnd + Shoulder)
                    gapNode.Fail(fmt::format("needs {} units of ground after the one before", Shoulder));
                if (gap.y > track.points.back().x - Shoulder)
                    gapNode.Fail(fmt::format("needs {} units of ground before the end of the track", Shoulder));
                lastEnd = gap.y;
                level.gaps.push_back(gap);
            }
        }
        if (const auto x = n.Optional("coins")) ReadPlacements(*x, track, _out.coin.triggerRadius, level.coins);
        if (const auto x = n.Optional("canisters")) ReadPlacements(*x, track, _out.canister.triggerRadius, level.canisters);
        if (const auto x = n.Optional("timeStop")) {
            level.timeStop = Position(*x, track);
            // Position lets 0 through, so it is refused here. Whether this level may have a time
            // stop at all is settled in LevelContentLoader::Read, once the tutorial is known.
            if (!(*level.timeStop > 0)) x->Fail("must be past the start of the track");
        }
    }

private:
    GameContent& _out;
    TrackLook _look;
    std::set<std::string> _ids;
};

// The reference points into out.levels, so call this only after the last level has been added.
const LevelTemplate& KnownLevel(const Node& n, const GameContent& out)
{
    const std::string id = n.String();
    const LevelTemplate* level = out.FindLevel(id);
    if (!level) n.Fail("unknown level \"" + id + "\" (not in levels)");
    return *level;
}

// ---------------------------------------------------------------------------------------------
// Pickups, scenery

void ReadPickup(const Node& n, PickupTemplate& pickup, CollectEffectTemplate& effect)
{
    // Members left out keep what the templates already hold, so the caller sets its own defaults
    // before this call.
    n.ExpectObject({"radius", "effectColor"});
    if (const auto x = n.Optional("radius")) pickup.triggerRadius = x->Positive();
    if (const auto x = n.Optional("effectColor")) effect.color = x->ColorValue();
    pickup.effect = &effect;
}

// Both bounds are allowed: with `most` 40, the values 0 and 40 pass.
int Count(const Node& n, int most)
{
    const int value = n.Integer();
    if (value < 0 || value > most) n.Fail(fmt::format("must be from 0 to {}, got {}", most, value));
    return value;
}

// Runs after the levels are read, because the tiles have to reach under every one of them.
void ReadEnvironments(const Node& n, GameContent& out)
{
    n.ExpectObject({"levelsPerEnv", "cellSize", "tiles", "looks"});
    EnvironmentSpawner::Fields& f = out.environment;
    const Node perEnv = n.Member("levelsPerEnv");
    f.levelsPerEnv = perEnv.Integer();
    if (f.levelsPerEnv <= 0) perEnv.Fail(fmt::format("must be at least 1, got {}", f.levelsPerEnv));
    f.cellSize = n.Member("cellSize").PositiveVec2();
    if (f.cellSize.x <= EnvironmentTemplate::ShoreWidth)
        n.Member("cellSize").Fail(fmt::format("is narrower than the shore of {} units", EnvironmentTemplate::ShoreWidth));
    const Node tiles = n.Member("tiles");
    tiles.ExpectObject({"from", "to"});
    // `from` is included and `to` is not: from [-4, -2] to [0, 10] lays 4 columns of 12 rows, 48
    // tiles.
    f.botLefttSize = tiles.Member("from").Cell();
    f.topRightSize = tiles.Member("to").Cell();
    if (f.topRightSize.x <= f.botLefttSize.x || f.topRightSize.y <= f.botLefttSize.y)
        tiles.Member("to").Fail("must be above from in both directions (it is exclusive), or no tile is laid");
    if (static_cast<std::int64_t>(f.topRightSize.x - f.botLefttSize.x) * (f.topRightSize.y - f.botLefttSize.y) > 2000)
        tiles.Fail("lays more than 2000 tiles");
    // Behind the track: tile space runs from far (x 0) to the track's side of the cell.
    if (static_cast<float>(f.topRightSize.x) * f.cellSize.x > 0)
        tiles.Member("to").Fail("puts tiles on the camera's side of the track; the last column must end at x 0");
    // Tile rows run along the track. With cells 50 long, rows from -1 to 8 cover z -50 to 400, so
    // a level from -10 to 380 fits; one that ends exactly at 400 does too.
    const float first = static_cast<float>(f.botLefttSize.y) * f.cellSize.y;
    const float last = static_cast<float>(f.topRightSize.y) * f.cellSize.y;
    for (const LevelTemplate& level : out.levels)
        if (level.points.front().x < first || level.points.back().x > last)
            tiles.Fail(fmt::format("cover z {} to {}, but level \"{}\" runs from {} to {}", first, last, level.id,
                                   level.points.front().x, level.points.back().x));

    for (const Node& look : n.Member("looks").NonEmptyElements("environment")) {
        look.ExpectObject({"name", "ground", "hills", "trees", "foliage", "trunk", "rocks", "treeCount", "rockCount"});
        EnvironmentTemplate& env = out.environments.emplace_back();
        env.name = look.Member("name").NonEmptyString();
        env.cellSize = f.cellSize;
        env.ground = look.Member("ground").ColorValue();
        env.hills = look.Member("hills").ColorValue();
        const Node trees = look.Member("trees");
        const std::string kind = trees.String();
        // The names are matched exactly, so "Pine" with a capital is refused.
        if (kind == "round") env.trees = EnvironmentTemplate::Trees::Round;
        else if (kind == "pine") env.trees = EnvironmentTemplate::Trees::Pine;
        else if (kind == "cactus") env.trees = EnvironmentTemplate::Trees::Cactus;
        else trees.Fail("unknown trees \"" + kind + "\" (one of round, pine, cactus)");
        env.foliage = look.Member("foliage").ColorValue();
        env.trunk = look.Member("trunk").ColorValue();
        env.rocks = look.Member("rocks").ColorValue();
        if (const auto x = look.Optional("treeCount")) env.treeCount = Count(*x, 40);
        if (const auto x = look.Optional("rockCount")) env.rockCount = Count(*x, 40);
    }
    // Collected in a second pass: adding another environment could move the earlier ones and leave
    // pointers taken in the first loop dangling.
    for (const EnvironmentTemplate& env : out.environments) f.environments.push_back(&env);
}

void ReadOcean(const Node& n, OceanContent& ocean)
{
    n.ExpectObject({"rotateTime", "rotationBorders", "color"});
    ocean.rotateTime = n.Member("rotateTime").Positive();
    ocean.rotationBorders = n.Member("rotationBorders").Vec2();
    // Each border is limited on its own, to -45 through 45; their order is not checked.
    for (float border : {ocean.rotationBorders.x, ocean.rotationBorders.y})
        if (std::fabs(border) > 45) n.Member("rotationBorders").Fail("a border beyond 45 degrees turns the sea on edge");
    if (const auto x = n.Optional("color")) ocean.color = x->ColorValue();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Read

void LevelContentLoader::Read(const content::Json& file, GameContent& out)
{
    const Node root(file, "");
    root.ExpectObject({"levelSpawner", "gameTime", "track", "pickups", "levels", "environments", "ocean"});

    // Pickups first: the levels check their heights against the triggers' size.
    const Node pickups = root.Member("pickups");
    pickups.ExpectObject({"coin", "canister"});
    // Set before ReadPickup, which overwrites them only where the file has a value of its own.
    out.coinEffect.color = Color::Rgb(255, 216, 74);
    out.canisterEffect.color = Color::Rgb(255, 96, 64);
    out.canister.triggerRadius = 0.6f;
    ReadPickup(pickups.Member("coin"), out.coin, out.coinEffect);
    ReadPickup(pickups.Member("canister"), out.canister, out.canisterEffect);

    const TrackLook look = root.Has("track") ? ReadLook(root.Member("track"), TrackLook{}) : TrackLook{};
    LevelReader levels(out, look);
    // Finishes the list before KnownLevel takes addresses from it; nothing may be added to
    // out.levels after this.
    for (const Node& level : root.Member("levels").NonEmptyElements("level")) levels.Read(level);

    const Node spawner = root.Member("levelSpawner");
    spawner.ExpectObject({"tutorial", "levels"});
    const Node tutorialNode = spawner.Member("tutorial");
    const LevelTemplate& tutorial = KnownLevel(tutorialNode, out);
    std::vector<const ObjectTemplate*> order;
    const Node orderNode = spawner.Member("levels");
    // The order may repeat a level or leave one out. As it needs an entry and the tutorial cannot
    // be one, a valid file has at least two levels.
    for (const Node& entry : orderNode.NonEmptyElements("level")) {
        const LevelTemplate& level = KnownLevel(entry, out);
        if (&level == &tutorial) entry.Fail("\"" + level.id + "\" is the tutorial, which is played on the first launch only");
        order.push_back(&level);
    }
    // The tutorial's time stop is what teaches releasing; a time stop anywhere else would never
    // fire, since only the tutorial listens for it.
    for (std::size_t i = 0; i < out.levels.size(); ++i) {
        // Index i means the same level in out.levels and in the file only because each element
        // added one entry to a list that was empty when Read began.
        LevelTemplate& level = out.levels[i];
        // Compared by address, and ids are unique, so exactly one level gets the flag.
        level.tutorial = &level == &tutorial;
        const Node levelNode = root.Member("levels").Elements()[i];
        if (level.tutorial && !level.timeStop)
            levelNode.Fail("is the tutorial, which needs a timeStop: where time stops to teach letting go");
        if (!level.tutorial && level.timeStop)
            levelNode.Member("timeStop").Fail("only the tutorial level stops time (it is \"" + tutorial.id + "\")");
    }
    out.settings.levelSpawner.emplace(&tutorial, std::move(order));

    const Node time = root.Member("gameTime");
    time.ExpectObject({"slowEffect", "slowTime"});
    const Node slowEffect = time.Member("slowEffect");
    const float effect = slowEffect.Positive();
    // Exactly 1 is accepted and means no slowing at all; 0 has already been refused by Positive.
    if (effect > 1) slowEffect.Fail(fmt::format("is a time scale while slowed: above 0 and at most 1, got {}", effect));
    out.settings.gameTime.emplace(effect, time.Member("slowTime").Positive());

    ReadEnvironments(root.Member("environments"), out);
    ReadOcean(root.Member("ocean"), out.ocean);
}

}  // namespace bc
