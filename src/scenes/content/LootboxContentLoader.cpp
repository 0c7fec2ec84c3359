/*
 * Turns the parsed lootbox JSON into the lootboxes record of GameContent, stopping at the first
 * value that breaks a rule. Read goes through the fixed boxes, the weighted random pool, the
 * optional shuffle size and the optional opening scene, in that order. Boxes and pool hold
 * pointers to grid part records that the garage content already knows, so parts and garage must be
 * loaded first and those records must stay where they are. The scene is read by ReadScene, which
 * collects the box's parts before its clips, because each animation track is checked against the
 * names of those parts.
 */
#include "scenes/content/LootboxContentLoader.h"

#include <algorithm>
#include <string>

#include "scenes/GameContent.h"
#include "scenes/content/GarageContentLoader.h"
#include "scenes/content/PartContentLoader.h"

namespace bc {
namespace {

using content::Node;

// A granted cargo would be one more unit the next run has to carry, beside its objective's.
const GridPartInfo& GrantablePart(const Node& n, const GameContent& content)
{
    // Callers store the address of the returned record, so this has to stay a reference into the
    // loaded content; a local copy would leave them with dangling pointers.
    const GridPartInfo& part = GarageContentLoader::InventoryKind(n, content);
    if (part.Part().Type() == PartType::Cargo)
        n.Fail("\"" + part.Part().Id() +
               "\" is cargo, which the levels hand out; a granted one would have to ride along on the next run");
    return part;
}

// Both ends are allowed: with highest = 100, the values 1 and 100 pass while 0 and 101 fail. Zero
// must not get through, since a weight of 0 would add a pool entry that can never be drawn.
int WholeNumberFrom1To(const Node& n, int highest)
{
    const int value = n.Integer();
    if (value < 1 || value > highest)
        n.Fail(fmt::format("must be a whole number from 1 to {}, got {}", highest, value));
    return value;
}

// Seconds of a timing: finite, 0 or more; a day at most, which no opening needs.
float Seconds(const Node& n)
{
    const float v = n.NumberAtLeast(0.0f);
    if (v > 86400.0f) n.Fail(fmt::format("must be at most 86400 seconds, got {}", v));
    return v;
}

// Looks the name up by exact, case-sensitive match, so "outBack" is found and "outback" fails. A
// new ease needs a row in the table and its name in the message below, which is written out by
// hand.
Ease ReadEase(const Node& n)
{
    static const std::pair<const char*, Ease> eases[] = {
        {"linear", Ease::Linear},       {"inQuad", Ease::InQuad},       {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad}, {"inOutSine", Ease::InOutSine}, {"outBack", Ease::OutBack},
        {"inOutFlash", Ease::InOutFlash}};
    const std::string name = n.String();
    for (const auto& [known, ease] : eases)
        if (name == known) return ease;
    // Reached only when no row matched. The function has no value to return here, so it relies on
    // Fail throwing.
    n.Fail("unknown ease \"" + name + "\" (one of linear, inQuad, outQuad, inOutQuad, inOutSine, outBack, inOutFlash)");
}

// Reads one named part of the box. Position and rotation may be left out and then keep the
// defaults of LootboxBoxPart. The name must not be empty, because ReadTrack takes an empty path to
// mean the whole box.
LootboxBoxPart ReadBoxPart(const Node& n)
{
    n.ExpectObject({"name", "position", "rotation", "pieces"});
    LootboxBoxPart part;
    part.name = n.Member("name").NonEmptyString();
    if (const auto p = n.Optional("position")) part.position = p->Vec3();
    if (const auto r = n.Optional("rotation")) part.eulerAngles = r->Vec3();
    for (const Node& piece : n.Member("pieces").NonEmptyElements("piece: a part of the box that shows")) {
        // The piece format is the same as for vehicle parts, so the reader is shared; only the
        // demand for a colour is added here. ReadPiece leaves look set when the JSON gives no
        // colour, and asking for the member then reports the missing key at this piece's path.
        ModelPiece read = PartContentLoader::ReadPiece(piece);
        // The box has no looks of a part to fall back on.
        if (read.look) piece.Member("color");
        part.pieces.push_back(read);
    }
    return part;
}

// Reads one animated property of one box part, or of the whole box. The parts list must already be
// complete, or a path to a part that comes later would be refused.
AnimationTrack ReadTrack(const Node& n, const std::vector<LootboxBoxPart>& parts)
{
    n.ExpectObject({"path", "property", "value", "at", "duration", "ease", "loops", "yoyo"});
    AnimationTrack track;
    if (const auto p = n.Optional("path")) {
        track.path = p->String();
        // An omitted path skips this check and leaves the track's default path in place; a given
        // one must be empty or equal a part's name exactly.
        const bool known = track.path.empty() || std::any_of(parts.begin(), parts.end(), [&](const LootboxBoxPart& b) {
                               return b.name == track.path;
                           });
        if (!known) p->Fail("\"" + track.path + "\" is no part of the box (\"\" moves the whole box)");
    }
    const Node property = n.Member("property");
    const std::string name = property.String();
    if (name == "move") track.property = AnimationTrack::Property::Move;
    else if (name == "rotate") track.property = AnimationTrack::Property::Rotate;
    else if (name == "scale") track.property = AnimationTrack::Property::Scale;
    else property.Fail("unknown property \"" + name + "\" (one of move, rotate, scale)");
    // A scale needs components above zero, whereas moves and rotations may use any vector. The
    // property therefore has to be settled before the value is read.
    track.value = track.property == AnimationTrack::Property::Scale ? n.Member("value").PositiveVec3()
                                                                  : n.Member("value").Vec3();
    if (const auto at = n.Optional("at")) track.at = Seconds(*at);
    track.duration = Seconds(n.Member("duration"));
    if (const auto e = n.Optional("ease")) track.ease = ReadEase(*e);
    // A clip that never ends would hold the next trigger's clip back for ever.
    if (const auto loops = n.Optional("loops")) track.loops = WholeNumberFrom1To(*loops, LootboxContentLoader::MaxTrackLoops);
    // Writing "yoyo": false has the same effect as leaving the key out: the default loop type
    // stays.
    if (const auto yoyo = n.Optional("yoyo"); yoyo && yoyo->Boolean()) track.loopType = LoopType::Yoyo;
    return track;
}

// Fills the scene in place, so optional keys that are absent keep the values the scene already
// had. The box's parts must be read before its clips, as the tracks refer to them by name.
void ReadScene(const Node& n, LootboxSceneContent& scene)
{
    n.ExpectObject({"camera", "light", "floorColor", "box", "fadeInTime", "dropTime", "items"});

    const Node camera = n.Member("camera");
    camera.ExpectObject({"position", "rotation", "fieldOfView", "minHorizontalFieldOfView", "background"});
    scene.cameraPosition = camera.Member("position").Vec3();
    scene.cameraRotation = camera.Member("rotation").Vec3();
    const Node fov = camera.Member("fieldOfView");
    scene.fieldOfView = fov.Positive();
    // The limit itself is refused: 169.9 passes and 170 does not. The optional horizontal minimum
    // below has the same upper limit but may also be 0.
    if (scene.fieldOfView >= 170.0f) fov.Fail(fmt::format("must be below 170 degrees, got {}", scene.fieldOfView));
    if (const auto across = camera.Optional("minHorizontalFieldOfView")) {
        scene.minHorizontalFieldOfView = across->NumberAtLeast(0.0f);
        if (scene.minHorizontalFieldOfView >= 170.0f)
            across->Fail(fmt::format("must be below 170 degrees, got {}", scene.minHorizontalFieldOfView));
    }
    scene.background = camera.Member("background").ColorValue();

    const Node light = n.Member("light");
    light.ExpectObject({"rotation", "intensity"});
    scene.lightRotation = light.Member("rotation").Vec3();
    scene.lightIntensity = light.Member("intensity").NumberAtLeast(0.0f);
    scene.floorColor = n.Member("floorColor").ColorValue();

    const Node box = n.Member("box");
    box.ExpectObject({"position", "rotation", "parts", "clips"});
    scene.boxPosition = box.Member("position").Vec3();
    if (const auto r = box.Optional("rotation")) scene.boxRotation = r->Vec3();
    for (const Node& part : box.Member("parts").NonEmptyElements("part: the box must show")) {
        LootboxBoxPart read = ReadBoxPart(part);
        // Tracks address parts by name, so two parts sharing one would make a path ambiguous. The
        // comparison runs before the new part is stored, so it never meets itself.
        for (const LootboxBoxPart& earlier : scene.boxParts)
            if (earlier.name == read.name) part.Member("name").Fail("\"" + read.name + "\" names two parts of the box");
        scene.boxParts.push_back(std::move(read));
    }
    const Node clips = box.Member("clips");
    clips.ExpectObject({"Drop", "Open"});
    // The scene fires both; a missing one would leave the box hanging in the air or shut.
    for (const char* trigger : {"Drop", "Open"}) {
        // Each trigger gets one clip with its tracks in file order, stored as a pair of trigger
        // name and clip, Drop first.
        AnimationClip read;
        for (const Node& track : clips.Member(trigger).NonEmptyElements("track"))
            read.tracks.push_back(ReadTrack(track, scene.boxParts));
        scene.boxClips.emplace_back(trigger, std::move(read));
    }

    scene.fadeInTime = Seconds(n.Member("fadeInTime"));
    scene.dropTime = Seconds(n.Member("dropTime"));

    const Node items = n.Member("items");
    items.ExpectObject({"origin", "endPoint", "rowLength", "moveHeight", "moveDuration", "startDelay", "delay", "itemSize", "itemYaw"});
    scene.itemsOrigin = items.Member("origin").Vec3();
    scene.itemsEndPoint = items.Member("endPoint").Vec3();
    // A row length of 0 is accepted, but the item size further down must be above 0. The move
    // height and the yaw have no bounds set here.
    scene.rowLength = items.Member("rowLength").NumberAtLeast(0.0f);
    scene.moveHeight = items.Member("moveHeight").Number();
    scene.moveDuration = Seconds(items.Member("moveDuration"));
    if (const auto d = items.Optional("startDelay")) scene.startDelay = Seconds(*d);
    if (const auto d = items.Optional("delay")) scene.delay = Seconds(*d);
    scene.itemSize = items.Member("itemSize").Positive();
    if (const auto yaw = items.Optional("itemYaw")) scene.itemYaw = yaw->Number();
}

}  // namespace

void LootboxContentLoader::Read(const content::Json& file, GameContent& out)
{
    const Node root(file, "");
    root.ExpectObject({"boxes", "randomPool", "itemsPerRandomShuffle", "scene"});
    LootboxesContent& lootboxes = out.lootboxes;

    // No box at all is allowed: every unlock then draws from the pool.
    for (const Node& box : root.Member("boxes").Elements()) {
        // The order of the file is kept, so a box's place in the array is its index in boxes. A
        // part may be listed twice in one box; unlike the pool, nothing here refuses repeats.
        std::vector<const GridPartInfo*> items;
        for (const Node& item : box.NonEmptyElements("part: an opened box grants what it holds"))
            items.push_back(&GrantablePart(item, out));
        lootboxes.boxes.push_back(std::move(items));
    }

    // Holds each pool kind once, for the duplicate check; randomPool itself repeats kinds by
    // weight.
    std::vector<const GridPartInfo*> listed;
    for (const Node& entry : root.Member("randomPool").NonEmptyElements("part: unlocks past the boxes draw from it")) {
        entry.ExpectObject({"part", "weight"});
        const Node partNode = entry.Member("part");
        const GridPartInfo& part = GrantablePart(partNode, out);
        // Compares addresses, so two entries count as the same when they lead to the same grid
        // part record.
        if (std::find(listed.begin(), listed.end(), &part) != listed.end())
            partNode.Fail("\"" + part.Part().Id() + "\" is listed twice; give it a higher weight instead");
        listed.push_back(&part);
        const int weight = WholeNumberFrom1To(entry.Member("weight"), MaxWeight);
        // The weight becomes that many equal pointers in a row. Weights 3 and 1 give a pool of
        // four entries, so an even pick over the entries yields the first kind three times out of
        // four.
        lootboxes.randomPool.insert(lootboxes.randomPool.end(), static_cast<std::size_t>(weight), &part);
    }

    if (const auto items = root.Optional("itemsPerRandomShuffle"))
        lootboxes.itemsPerRandomShuffle = WholeNumberFrom1To(*items, MaxItemsPerRandomShuffle);

    // Without a scene the opening keeps its timings and shows no box: enough for a small test
    // content folder, and the shipped file always has one.
    if (const auto scene = root.Optional("scene")) ReadScene(*scene, lootboxes.scene);
}

}  // namespace bc
