#include "scenes/content/ContentLoader.h"

// Contents
//   (ContentNode.h: a JSON value with its path and typed reads; the strict file reader)
//   Loader (parts)     part definitions, templates and menu records
//   Loader (garage)    grid, spawner and mover settings; the starter layout's checks
//   LoadContent        one line per failure, nothing half loaded

#include <fmt/core.h>

#include <cfloat>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files/Paths.h"
#include "scenes/GameContent.h"
#include "scenes/content/ContentNode.h"
#include "scenes/content/LevelContentLoader.h"

namespace bc {
namespace {

using content::CellText;
using content::Json;
using content::ReadJsonFile;
using Node = content::Node;
using Problem = content::Problem;

// ---------------------------------------------------------------------------------------------
// Loader (parts)

std::vector<Vector2Int> FootprintOf(const std::vector<Vector2Int>& additionalDimensions)
{
    std::vector<Vector2Int> cells{{0, 0}};
    cells.insert(cells.end(), additionalDimensions.begin(), additionalDimensions.end());
    return cells;
}

bool HasCell(const std::vector<Vector2Int>& cells, Vector2Int cell)
{
    for (Vector2Int c : cells)
        if (c == cell) return true;
    return false;
}

class Loader {
public:
    Loader(const std::string& dir, GameContent& out) : _dir(dir), _out(out) {}

    // The file being read, as the message names it.
    const std::string& File() const { return _file; }

    void Run()
    {
        ReadParts(Open(ContentFiles::Parts));
        ReadGarage(Open(ContentFiles::Garage));
        ReadVehicle(Open(ContentFiles::Vehicle));
        LevelContentLoader::Read(Open(ContentFiles::Levels), _out);
    }

private:
    Json Open(const char* name)
    {
        _file = Paths::Join(_dir, name);
        return ReadJsonFile(_file);
    }

    void ReadVehicle(const Json& file)
    {
        const Node root(file, "");
        root.ExpectObject({"wheels", "centerOfMass"});
        const Node w = root.Member("wheels");
        w.ExpectObject({"motorTorque", "breakTorque", "maxSpeed", "fuelConsumption", "stuckTime", "stuckDeltaPos",
                        "groundedThresholdValue", "raycastLayers", "torqueBounds", "energyPerUnit"});
        WheelsController::Settings::Fields f;
        if (w.Has("motorTorque")) f.motorTorque = w.Member("motorTorque").Number();
        if (w.Has("breakTorque")) f.breakTorque = w.Member("breakTorque").Number();
        f.maxSpeed = w.Member("maxSpeed").Positive();
        f.fuelConsumption = w.Member("fuelConsumption").NumberAtLeast(0);
        f.stuckTime = w.Member("stuckTime").NumberAtLeast(0);
        f.stuckDeltaPos = w.Member("stuckDeltaPos").NumberAtLeast(0);
        f.groundedThresholdValue = w.Member("groundedThresholdValue").Positive();
        f.raycastLayerMask = 0;
        for (const Node& layer : w.Member("raycastLayers").NonEmptyElements("layer")) {
            const int n = layer.Integer();
            if (n < 0 || n > 31) layer.Fail("a layer is a whole number from 0 to 31");
            f.raycastLayerMask |= 1 << n;
        }
        f.torqueBounds = w.Member("torqueBounds").Vec2();
        if (f.torqueBounds.x > f.torqueBounds.y) w.Member("torqueBounds").Fail("the lower bound is above the upper one");
        if (w.Has("energyPerUnit")) f.energyPerUnit = w.Member("energyPerUnit").Number();
        _out.settings.wheelsController.emplace(f);

        const Node com = root.Member("centerOfMass");
        com.ExpectObject({"offset"});
        _out.settings.centerOfMassFixer.emplace(com.Member("offset").Vec3());
    }

    void ReadParts(const Json& file)
    {
        const Node root(file, "");
        root.ExpectObject({"parts"});
        for (const Node& part : root.Member("parts").NonEmptyElements("part")) ReadPart(part);
    }

    void ReadPart(const Node& n)
    {
        n.ExpectObject({"id", "name", "type", "size", "base", "breakingTorque", "upgrades", "menuIcon", "template"});
        PartInfo::Definition d;
        d.id = ReadNewId(n.Member("id"));
        d.partName = n.Member("name").NonEmptyString();
        d.type = ReadPartType(n.Member("type"));
        const Node sizeNode = n.Member("size");
        const Vector2Int size = sizeNode.CellAtLeastOne("cell in each direction");
        d.size = {size.x, size.y};

        const std::vector<Node> levels = n.Member("upgrades").NonEmptyElements("level");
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
        const Vector2Int span = SpanOf(FootprintOf(prefab.values.additionalDimensions));
        if (span != size)
            sizeNode.Fail(fmt::format("is {} but the template's cells span {}", CellText(size), CellText(span)));

        Vector2Int iconSize{100, 100};
        Color iconColor = prefab.values.assMat;
        if (const auto icon = n.Optional("menuIcon")) {
            icon->ExpectObject({"size", "color"});
            if (const auto s = icon->Optional("size")) iconSize = s->CellAtLeastOne("pixel in each direction");
            if (const auto c = icon->Optional("color")) iconColor = c->ColorValue();
        }

        PartInfo& info = _out.parts.emplace_back(std::move(d));
        PartTemplate& stored = _out.partTemplates.emplace_back(std::move(prefab));
        stored.info = &info;
        _out.gridParts.emplace_back(info, stored, iconSize, iconColor);
    }

    std::string ReadNewId(const Node& n) const
    {
        std::string id = n.NonEmptyString();
        // Saved layouts, inventories and upgrade records join their records with ';'.
        if (id.find(';') != std::string::npos) n.Fail("\"" + id + "\" contains ';', which separates stored records");
        for (const PartInfo& other : _out.parts)
            if (other.Id() == id) n.Fail("\"" + id + "\" is already the id of another part");
        return id;
    }

    static PartType ReadPartType(const Node& n)
    {
        const std::string name = n.String();
        const std::optional<PartType> type = ParsePartType(name);
        if (!type) n.Fail("unknown part type \"" + name + "\" (one of Block, Cargo, Wheel, Cabin, Energy)");
        return *type;
    }

    enum class CostRule { None, Unused, Required };

    static CarPartStats ReadStats(const Node& n, CostRule cost)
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
            price = n.Member("cost").Integer();
        }
        return CarPartStats(weight, durability, power, energy, price);
    }

    static Vector2Int SpanOf(const std::vector<Vector2Int>& cells)
    {
        Vector2Int lo = cells.front(), hi = cells.front();
        for (Vector2Int c : cells) {
            lo = glm::min(lo, c);
            hi = glm::max(hi, c);
        }
        return hi - lo + Vector2Int(1, 1);
    }

    static std::vector<Vector2Int> ReadOffsets(const Node& n)
    {
        std::vector<Vector2Int> offsets;
        for (const Node& element : n.Elements()) {
            const Vector2Int offset = element.Cell();
            if (HasCell(offsets, offset)) element.Fail(CellText(offset) + " appears twice");
            offsets.push_back(offset);
        }
        return offsets;
    }

    static PartTemplate ReadTemplate(const Node& n, PartType type)
    {
        n.ExpectObject({"timePressToDrag", "additionalDimensions", "connectionPoints", "isAllowedToRotate", "looks",
                        "model", "colliders", "wheel"});
        PartTemplate t;
        GridPart::TemplateValues& v = t.values;
        if (const auto time = n.Optional("timePressToDrag")) v.timePressToDrag = time->NumberAtLeast(0);
        if (const auto dims = n.Optional("additionalDimensions")) {
            v.additionalDimensions = ReadOffsets(*dims);
            for (std::size_t i = 0; i < v.additionalDimensions.size(); ++i)
                if (v.additionalDimensions[i] == Vector2Int(0, 0))
                    dims->Elements()[i].Fail("[0, 0] is the pivot cell, which every part has already");
        }
        const Node points = n.Member("connectionPoints");
        v.connectionPoints = ReadOffsets(points);
        // Without one the part is never shown as connected, and reaches nothing.
        if (v.connectionPoints.empty()) points.Fail("needs at least one connection point");
        const std::vector<Vector2Int> own = FootprintOf(v.additionalDimensions);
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
        for (const Node& piece : model.NonEmptyElements("piece")) t.model.push_back(ReadPiece(piece));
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

    static ModelPiece ReadPiece(const Node& n)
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

    static ColliderShape ReadCollider(const Node& n)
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

    static WheelValues ReadWheel(const Node& n)
    {
        n.ExpectObject(
            {"radius", "suspensionDistance", "spring", "damper", "forwardFriction", "sidewaysFriction", "mass"});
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

    // -----------------------------------------------------------------------------------------
    // Loader (garage)

    void ReadGarage(const Json& file)
    {
        const Node root(file, "");
        root.ExpectObject({"grid", "spawner", "mover"});
        ReadGrid(root.Member("grid"));
        ReadSpawner(root.Member("spawner"));
        const Node mover = root.Member("mover");
        mover.ExpectObject({"touchPositionOffset"});
        _out.settings.partMover.emplace(mover.Member("touchPositionOffset").Vec2());
    }

    void ReadGrid(const Node& n)
    {
        n.ExpectObject({"rect", "cellSize", "cell"});
        _rect = n.Member("rect").CellAtLeastOne("column and one row");
        const Vector2 cellSize = n.Member("cellSize").PositiveVec2();
        CellTemplate cell;
        cell.cellSize = cellSize;
        if (const auto c = n.Optional("cell")) {
            c->ExpectObject({"color", "borderColor", "gap"});
            if (const auto x = c->Optional("color")) cell.color = x->ColorValue();
            if (const auto x = c->Optional("borderColor")) cell.borderColor = x->ColorValue();
            if (const auto x = c->Optional("gap")) {
                cell.gap = x->NumberAtLeast(0);
                if (cell.gap >= 1) x->Fail("must be below 1, the whole cell");
            }
        }
        _out.settings.gridConstructor.emplace(std::move(cell), _rect, cellSize);
    }

    const GridPartInfo& KnownPart(const Node& n) const
    {
        const std::string id = n.String();
        const GridPartInfo* part = _out.FindGridPart(id);
        if (!part) n.Fail("unknown part \"" + id + "\" (not in " + ContentFiles::Parts + ")");
        return *part;
    }

    void ReadSpawner(const Node& n)
    {
        n.ExpectObject({"mainPart", "availableParts", "starterLayout"});
        const Node mainNode = n.Member("mainPart");
        const GridPartInfo& main = KnownPart(mainNode);
        if (main.Part().Type() != PartType::Cabin)
            mainNode.Fail(fmt::format("\"{}\" is a {} part; the main part must be a Cabin", main.Part().Id(),
                                      ToString(main.Part().Type())));

        const Node availableNode = n.Member("availableParts");
        std::vector<const GridPartInfo*> available;
        for (const Node& entry : availableNode.NonEmptyElements("part")) {
            const GridPartInfo& part = KnownPart(entry);
            for (const GridPartInfo* other : available)
                if (other == &part) entry.Fail("\"" + part.Part().Id() + "\" is listed twice");
            // The spawner tells the main part by its kind, and the menu refuses a second
            // cabin only while one exists: a second cabin kind would give the vehicle a main
            // part other than the main template.
            if (part.Part().Type() == PartType::Cabin && &part != &main)
                entry.Fail(fmt::format("\"{}\" is a Cabin but not the main part \"{}\"", part.Part().Id(), main.Part().Id()));
            available.push_back(&part);
        }
        if (!Lists(available, &main)) availableNode.Fail("must list the main part \"" + main.Part().Id() + "\"");

        std::vector<SpawnablePart> starter = ReadStarterLayout(n.Member("starterLayout"), available);
        _out.settings.partSpawner.emplace(main.Prefab(), std::move(available), std::move(starter));
    }

    static bool Lists(const std::vector<const GridPartInfo*>& list, const GridPartInfo* part)
    {
        for (const GridPartInfo* p : list)
            if (p == part) return true;
        return false;
    }

    // The first vehicle is placed without any test and assembled at once, so the layout must
    // fit, keep its parts apart and make a vehicle that can start: one cabin, every part
    // reached from it through connection points (as the assembly walks them), cargo and wheels.
    std::vector<SpawnablePart> ReadStarterLayout(const Node& n, const std::vector<const GridPartInfo*>& available) const
    {
        const std::vector<Node> entries = n.Elements();
        std::vector<SpawnablePart> layout;
        std::map<std::pair<int, int>, std::size_t> occupied;  // cell → entry
        std::optional<std::size_t> cabin;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Node& e = entries[i];
            e.ExpectObject({"part", "cell"});
            const Node partNode = e.Member("part");
            const GridPartInfo& part = KnownPart(partNode);
            // The layout is stored after the first run and read back through that list.
            if (!Lists(available, &part))
                partNode.Fail("\"" + part.Part().Id() +
                              "\" is not in spawner.availableParts, so a saved layout could not name it");
            const Vector2Int pivot = e.Member("cell").Cell();
            for (Vector2Int offset : FootprintOf(part.Prefab().values.additionalDimensions)) {
                const Vector2Int c = pivot + offset;
                if (c.x < 0 || c.y < 0 || c.x >= _rect.x || c.y >= _rect.y)
                    e.Fail(fmt::format("{} at {} covers cell {}, outside the {} x {} grid", part.Part().Id(),
                                       CellText(pivot), CellText(c), _rect.x, _rect.y));
                const auto [at, fresh] = occupied.emplace(std::make_pair(c.x, c.y), i);
                if (!fresh)
                    e.Fail(fmt::format("{} at {} covers cell {}, already taken by starterLayout[{}]", part.Part().Id(),
                                       CellText(pivot), CellText(c), at->second));
            }
            if (part.Part().Type() == PartType::Cabin) {
                if (cabin) e.Fail("a second cabin; the vehicle has one main part");
                cabin = i;
            }
            layout.emplace_back(part, pivot);
        }
        if (!cabin) n.Fail("needs the main part, or the first vehicle cannot be assembled");

        std::vector<bool> reached(layout.size(), false);
        std::vector<std::size_t> pending{*cabin};
        reached[*cabin] = true;
        while (!pending.empty()) {
            const SpawnablePart& from = layout[pending.back()];
            pending.pop_back();
            for (Vector2Int point : from.Info().Prefab().values.connectionPoints) {
                const Vector2Int c = from.GridPosition() + point;
                const auto at = occupied.find({c.x, c.y});
                if (at == occupied.end() || reached[at->second]) continue;
                reached[at->second] = true;
                pending.push_back(at->second);
            }
        }
        bool cargo = false, wheel = false;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const PartInfo& info = layout[i].Info().Part();
            if (!reached[i])
                entries[i].Fail(
                    fmt::format("{} at {} is not connected to the cabin", info.Id(), CellText(layout[i].GridPosition())));
            cargo = cargo || info.Type() == PartType::Cargo;
            wheel = wheel || info.Type() == PartType::Wheel;
        }
        if (!cargo) n.Fail("needs a Cargo part: a vehicle without cargo does not start");
        if (!wheel) n.Fail("needs a Wheel part: the first vehicle could not drive");
        return layout;
    }

    std::string _dir;
    GameContent& _out;
    std::string _file;
    Vector2Int _rect{0, 0};
};

std::string OneLine(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// LoadContent

bool LoadContent(const std::string& dir, GameContent& out, std::string& error)
{
    out.Clear();
    out.directory = dir;
    Loader loader(dir, out);
    try {
        loader.Run();
        return true;
    } catch (const Problem& p) {
        error = OneLine(loader.File() + ": " + (p.path.empty() ? "" : p.path + ": ") + p.message);
    } catch (const std::exception& e) {
        error = OneLine(loader.File() + ": " + e.what());
    } catch (...) {
        error = OneLine(loader.File() + ": cannot be loaded");
    }
    // Nothing half loaded: settings that point at parts of a failed load must not survive.
    out.Clear();
    return false;
}

}  // namespace bc
