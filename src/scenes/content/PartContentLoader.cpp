/*
 * Builds the vehicle parts of GameContent from JSON: for each part a definition with its upgrade
 * levels, a template with cells, looks, model and colliders, and a menu record tying the two
 * together. ReadPart drives the work, using ReadStats for the levels and ReadTemplate for the
 * template, and checks that the declared size agrees with the template's cells. Results go into
 * out only after the whole part has passed, in file order. The stored records refer to each other
 * by address, so they must not move afterwards. Reading a model piece is public because the
 * lootbox content uses the same format.
 */
#include "scenes/content/PartContentLoader.h"

// Contents
//   Templates   cells and connection points, model pieces, colliders, wheel values
//   Parts       definitions with their upgrade levels, menu records
//   Read        the parts in the file's order

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "scenes/GameContent.h"

namespace bc {
namespace {

using content::CellText;
using content::Node;

// ---------------------------------------------------------------------------------------------
// Templates

bool HasCell(const std::vector<Vector2Int>& cells, Vector2Int cell)
{
    // A linear search is enough for the handful of cells a part has, and it lets the lists keep
    // their file order.
    for (Vector2Int c : cells)
        if (c == cell) return true;
    return false;
}

// Gives the width and height of the smallest rectangle around the cells; holes inside it count
// too. Cells (0,0), (1,0) and (0,-1) have the low corner (0,-1) and the high corner (1,0), hence a
// span of (2,2). The list must not be empty, which Footprint ensures by putting the pivot in.
Vector2Int SpanOf(const std::vector<Vector2Int>& cells)
{
    Vector2Int lo = cells.front(), hi = cells.front();
    for (Vector2Int c : cells) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return hi - lo + Vector2Int(1, 1);
}

// Reads a list of distinct cells in file order. ReadTemplate uses an index into the result to find
// the JSON element to blame, so entries must not be sorted or dropped here. An empty list is
// accepted; callers that need an entry check for it themselves.
std::vector<Vector2Int> ReadOffsets(const Node& n)
{
    std::vector<Vector2Int> offsets;
    for (const Node& element : n.Elements()) {
        const Vector2Int offset = element.Cell();
        if (HasCell(offsets, offset)) element.Fail(CellText(offset) + " appears twice");
        offsets.push_back(offset);
    }
    return offsets;
}


// A box needs a size and a sphere a radius. The value belonging to the other shape is reported
// rather than ignored, so a mix-up of the two shows at load time.
ColliderShape ReadCollider(const Node& n)
{
    n.ExpectObject({"shape", "center", "size", "radius"});
    ColliderShape shape;
    const Node kind = n.Member("shape");
    const std::string name = kind.String();
    if (name == "box") {
        shape.kind = ColliderShape::Kind::Box;
        shape.size = n.Member("size").PositiveVec3();
        if (n.Has("radius")) n.Member("radius").Fail("only a sphere has a radius");
    } else if (name == "sphere") {
        shape.kind = ColliderShape::Kind::Sphere;
        shape.radius = n.Member("radius").Positive();
        if (n.Has("size")) n.Member("size").Fail("a sphere has a radius, not a size");
    } else {
        kind.Fail("unknown shape \"" + name + "\" (box or sphere)");
    }
    if (const auto c = n.Optional("center")) shape.center = c->Vec3();
    return shape;
}

// Only the radius is required; other values left out keep the defaults of WheelValues. Spring and
// mass must be above 0 when given, while the suspension distance, the damper and both frictions
// may be 0.
WheelValues ReadWheel(const Node& n)
{
    n.ExpectObject({"radius", "suspensionDistance", "spring", "damper", "forwardFriction", "sidewaysFriction", "mass"});
    WheelValues w;
    w.radius = n.Member("radius").Positive();
    if (const auto x = n.Optional("suspensionDistance")) w.suspensionDistance = x->NumberAtLeast(0);
    if (const auto x = n.Optional("spring")) w.spring = x->Positive();
    if (const auto x = n.Optional("damper")) w.damper = x->NumberAtLeast(0);
    if (const auto x = n.Optional("forwardFriction")) w.forwardFriction = x->NumberAtLeast(0);
    if (const auto x = n.Optional("sidewaysFriction")) w.sidewaysFriction = x->NumberAtLeast(0);
    if (const auto x = n.Optional("mass")) w.mass = x->Positive();
    return w;
}

// Reads what a part looks like and which cells it covers. The type must already be known, because
// it decides whether wheel values are required or forbidden.
PartTemplate ReadTemplate(const Node& n, PartType type)
{
    n.ExpectObject({"timePressToDrag", "additionalDimensions", "connectionPoints", "isAllowedToRotate", "looks",
                    "model", "colliders", "wheel"});
    PartTemplate t;
    GridPart::TemplateValues& v = t.values;
    if (const auto time = n.Optional("timePressToDrag")) v.timePressToDrag = time->NumberAtLeast(0);
    if (const auto dims = n.Optional("additionalDimensions")) {
        v.additionalDimensions = ReadOffsets(*dims);
        // The pivot is added by Footprint, so listing it here would put the same cell into the
        // footprint twice. The index i finds the offending element for the error path.
        for (std::size_t i = 0; i < v.additionalDimensions.size(); ++i)
            if (v.additionalDimensions[i] == Vector2Int(0, 0))
                dims->Elements()[i].Fail("[0, 0] is the pivot cell, which every part has already");
    }
    const Node points = n.Member("connectionPoints");
    v.connectionPoints = ReadOffsets(points);
    // Without one the part is never shown as connected, and reaches nothing.
    if (v.connectionPoints.empty()) points.Fail("needs at least one connection point");
    // Connection points are compared with the whole footprint, not just the pivot. With an
    // additional cell [1, 0], a point at [1, 0] is refused and one at [2, 0] passes.
    const std::vector<Vector2Int> own = PartContentLoader::Footprint(v.additionalDimensions);
    for (std::size_t i = 0; i < v.connectionPoints.size(); ++i)
        if (HasCell(own, v.connectionPoints[i]))
            points.Elements()[i].Fail(CellText(v.connectionPoints[i]) +
                                      " is one of the part's own cells; connection points name neighbour cells");
    if (const auto rotate = n.Optional("isAllowedToRotate")) v.isAllowedToRotate = rotate->Boolean();

    const Node looks = n.Member("looks");
    looks.ExpectObject({"connected", "unconnected", "assembled"});
    v.ok = looks.Member("connected").ColorValue();
    v.notOk = looks.Member("unconnected").ColorValue();
    v.assMat = looks.Member("assembled").ColorValue();

    const Node model = n.Member("model");
    for (const Node& piece : model.NonEmptyElements("piece")) t.model.push_back(PartContentLoader::ReadPiece(piece));
    // The flag look is true for pieces without their own colour. If every piece had one, the
    // connected, unconnected and assembled colours would have nothing to appear on.
    bool anyLook = false;
    for (const ModelPiece& piece : t.model) anyLook = anyLook || piece.look;
    if (!anyLook) model.Fail("needs at least one piece without a colour of its own, to show the part's looks");

    // The pointer picks a part by its colliders.
    for (const Node& shape : n.Member("colliders").NonEmptyElements("collider"))
        t.colliders.push_back(ReadCollider(shape));

    if (type == PartType::Wheel) t.wheel = ReadWheel(n.Member("wheel"));
    else if (n.Has("wheel")) n.Member("wheel").Fail("only parts of type Wheel have wheel values");
    return t;
}

// ---------------------------------------------------------------------------------------------
// Parts

std::string ReadNewId(const Node& n, const GameContent& out)
{
    // Also compares the id with the parts stored so far. Since a part is stored only after it has
    // been read, a repeated id is reported at its second use in the file.
    std::string id = n.NonEmptyString();
    // Saved layouts, inventories and upgrade records join their records with ';'.
    if (id.find(';') != std::string::npos) n.Fail("\"" + id + "\" contains ';', which separates stored records");
    for (const PartInfo& other : out.parts)
        if (other.Id() == id) n.Fail("\"" + id + "\" is already the id of another part");
    return id;
}

// Says how ReadStats treats "cost": None leaves it out of the expected keys, Unused takes it if
// present without checking its range, and Required demands a value above 0.
enum class CostRule { None, Unused, Required };

// Reads one set of values, for an upgrade level or for the base. Weight may be 0 but durability
// may not; power and energy count as 0 when left out.
CarPartStats ReadStats(const Node& n, CostRule cost)
{
    if (cost == CostRule::None) n.ExpectObject({"weight", "durability", "power", "energy"});
    else n.ExpectObject({"weight", "durability", "power", "energy", "cost"});
    const float weight = n.Member("weight").NumberAtLeast(0);
    // Hit points are durability times a scale: 0 would break at the first touch.
    const float durability = n.Member("durability").Positive();
    const float power = n.Has("power") ? n.Member("power").NumberAtLeast(0) : 0.0f;
    const float energy = n.Has("energy") ? n.Member("energy").NumberAtLeast(0) : 0.0f;
    std::int32_t price = 0;
    if (cost == CostRule::Required) {
        const Node c = n.Member("cost");
        price = c.Integer();
        // The garage reads a next cost of 0 or less as "no further level".
        if (price <= 0) c.Fail(fmt::format("must be greater than 0 (a cost of {} reads as the last level)", price));
    } else if (cost == CostRule::Unused && n.Has("cost")) {
        // Kept as written, even if 0 or negative, because the first level is not bought as a next
        // level.
        price = n.Member("cost").Integer();
    }
    return CarPartStats(weight, durability, power, energy, price);
}

// Reads a whole part into local values and stores them at the end, so a part that fails a check
// leaves nothing behind in out. Parts read before it stay there.
void ReadPart(const Node& n, GameContent& out)
{
    n.ExpectObject({"id", "name", "type", "size", "base", "breakingTorque", "upgrades", "menuIcon", "template"});
    PartInfo::Definition d;
    d.id = ReadNewId(n.Member("id"), out);
    d.partName = n.Member("name").NonEmptyString();
    d.type = PartContentLoader::ReadPartType(n.Member("type"));
    const Node sizeNode = n.Member("size");
    const Vector2Int size = sizeNode.GridSize("cell in each direction");
    d.size = {size.x, size.y};

    const std::vector<Node> levels = n.Member("upgrades").NonEmptyElements("level");
    // The cost sits on the level it leads to. With three levels, the first may omit it, while the
    // second and third must state the price of reaching them.
    for (std::size_t i = 0; i < levels.size(); ++i)
        d.upgradeStats.push_back(ReadStats(levels[i], i > 0 ? CostRule::Required : CostRule::Unused));
    // The base values are what a part shows before the garage sets a level; by default
    // they are those of the first level.
    const CarPartStats base = n.Has("base") ? ReadStats(n.Member("base"), CostRule::None) : d.upgradeStats.front();
    d.weight = base.Weight();
    d.durability = base.Durability();
    d.power = base.Power();
    d.energy = base.Energy();
    // A wheel brakes with it; any other kind ignores it.
    if (d.type == PartType::Wheel) d.breakingTorque = n.Member("breakingTorque").Positive();
    else if (n.Has("breakingTorque")) d.breakingTorque = n.Member("breakingTorque").NumberAtLeast(0);

    PartTemplate prefab = ReadTemplate(n.Member("template"), d.type);
    // The size is written in the file and also follows from the cells, and the two must agree. A
    // size of [2, 1] fits the pivot plus [1, 0], or the pivot plus [-1, 0]; with no additional
    // cells the span is [1, 1] and the part is refused.
    const Vector2Int span = SpanOf(PartContentLoader::Footprint(prefab.values.additionalDimensions));
    if (span != size)
        sizeNode.Fail(fmt::format("is {} but the template's cells span {}", CellText(size), CellText(span)));

    Vector2Int iconSize{100, 100};
    // The icon takes the assembled colour unless the file names another. The colour is copied now,
    // before prefab is moved from below.
    Color iconColor = prefab.values.assMat;
    if (const auto icon = n.Optional("menuIcon")) {
        icon->ExpectObject({"size", "color"});
        if (const auto s = icon->Optional("size")) iconSize = s->CellAtLeastOne("pixel in each direction");
        if (const auto c = icon->Optional("color")) iconColor = c->ColorValue();
    }

    // From here on d and prefab have been moved from and must not be read again; use info and
    // stored instead.
    PartInfo& info = out.parts.emplace_back(std::move(d));
    PartTemplate& stored = out.partTemplates.emplace_back(std::move(prefab));
    // The template keeps the address of its definition. The containers must therefore leave
    // existing elements in place when later parts are appended, or this pointer would dangle.
    stored.info = &info;
    out.gridParts.emplace_back(info, stored, iconSize, iconColor);
}

}  // namespace

// Only the mesh is required; position, rotation and scale fall back on the defaults of ModelPiece.
// A scale must be above 0 in each direction. The caller decides whether a missing colour is
// acceptable: a vehicle part needs at least one such piece, and a lootbox accepts none.
ModelPiece PartContentLoader::ReadPiece(const Node& n)
{
    n.ExpectObject({"mesh", "position", "rotation", "scale", "color"});
    ModelPiece piece;
    const Node mesh = n.Member("mesh");
    const std::string name = mesh.String();
    static const std::map<std::string, MeshKind, std::less<>> meshes{
        {"box", MeshKind::Box},
        {"cylinder", MeshKind::Cylinder},
        {"sphere", MeshKind::Sphere},
        {"plane", MeshKind::Plane}};
    const auto found = meshes.find(name);
    // The names in the message are written by hand, so a mesh added to the map has to be added
    // here too.
    if (found == meshes.end()) mesh.Fail("unknown mesh \"" + name + "\" (one of box, cylinder, sphere, plane)");
    piece.mesh = found->second;
    if (const auto p = n.Optional("position")) piece.position = p->Vec3();
    if (const auto r = n.Optional("rotation")) piece.eulerAngles = r->Vec3();
    if (const auto s = n.Optional("scale")) piece.scale = s->PositiveVec3();
    // A piece with a colour of its own keeps it; the others show the part's looks.
    if (const auto c = n.Optional("color")) {
        piece.look = false;
        piece.color = c->ColorValue();
    }
    return piece;
}

// ---------------------------------------------------------------------------------------------
// Read

PartType PartContentLoader::ReadPartType(const content::Node& n)
{
    const std::string name = n.String();
    // ParsePartType gives an empty optional for a name it does not know. That must be caught
    // before the dereference below.
    const std::optional<PartType> type = ParsePartType(name);
    if (!type) n.Fail("unknown part type \"" + name + "\" (one of Block, Cargo, Wheel, Cabin, Energy)");
    return *type;
}

// The pivot cell (0, 0) comes first, followed by the additional cells in their given order, so the
// result is never empty. An additional cell [1, 0] gives (0, 0), (1, 0).
std::vector<Vector2Int> PartContentLoader::Footprint(const std::vector<Vector2Int>& additionalDimensions)
{
    std::vector<Vector2Int> cells{{0, 0}};
    cells.insert(cells.end(), additionalDimensions.begin(), additionalDimensions.end());
    return cells;
}

void PartContentLoader::Read(const content::Json& file, GameContent& out)
{
    const Node root(file, "");
    root.ExpectObject({"parts"});
    // Parts are appended in file order, and each is checked against the ids of those before it.
    // The list must hold at least one part.
    for (const Node& part : root.Member("parts").NonEmptyElements("part")) ReadPart(part, out);
}

}  // namespace bc
