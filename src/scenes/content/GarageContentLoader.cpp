#include "scenes/content/GarageContentLoader.h"

// Contents
//   Grid        size, cell size and the cells' looks
//   Spawner     main part, the menu's parts, the starter layout's checks
//   Menu        tabs, starting inventory, cargo objectives, cargo tip
//   Read        grid, spawner, menu, mover

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "scenes/GameContent.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/content/PartContentLoader.h"

namespace bc {
namespace {

using content::CellText;
using content::Node;

bool Lists(const std::vector<const GridPartInfo*>& list, const GridPartInfo* part)
{
    for (const GridPartInfo* p : list)
        if (p == part) return true;
    return false;
}

const GridPartInfo& FindKnownPart(const Node& n, const GameContent& content)
{
    const std::string id = n.String();
    const GridPartInfo* part = content.FindGridPart(id);
    if (!part) n.Fail("unknown part \"" + id + "\" (not in " + ContentFiles::Parts + ")");
    return *part;
}

// Reads the grid before the spawner: the starter layout is checked against the grid's size.
class GarageReader {
public:
    explicit GarageReader(GameContent& out) : _out(out) {}

    // -----------------------------------------------------------------------------------------
    // Grid

    void ReadGrid(const Node& n)
    {
        n.ExpectObject({"rect", "cellSize", "cell"});
        _rect = n.Member("rect").GridSize("column and one row");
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

    // -----------------------------------------------------------------------------------------
    // Spawner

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

    // -----------------------------------------------------------------------------------------
    // Menu

    // After the spawner: every kind the menu hands out must be one a saved layout can name.
    void ReadMenu(const Node& n)
    {
        n.ExpectObject({"menuOrder", "firstTimeParts", "cargoObjectives", "cargoTip"});
        GarageMenuContent& menu = _out.garageMenu;
        for (const Node& entry : n.Member("menuOrder").NonEmptyElements("part type, or the menu has no tab")) {
            const PartType type = PartContentLoader::ReadPartType(entry);
            if (std::find(menu.menuOrder.begin(), menu.menuOrder.end(), type) != menu.menuOrder.end())
                entry.Fail(fmt::format("{} is listed twice; each type has one tab", ToString(type)));
            menu.menuOrder.push_back(type);
        }

        // Cargo is handed out level by level: a new level drops the cargo left in the inventory.
        const Node first = n.Member("firstTimeParts");
        menu.firstTimeParts = ReadPartCounts(
            first,
            [](const Node& at, const PartInfo& part) {
                if (part.Type() == PartType::Cargo)
                    at.Fail("\"" + part.Id() +
                            "\" is cargo, which the levels hand out (cargoObjectives); a new level drops the cargo "
                            "left in the inventory");
            },
            true);
        // A part taken off the grid goes back to the cell of its kind; a starter part without
        // one would be lost. Saved layouts only ever hold starter kinds and kinds from cells.
        for (const SpawnablePart& placed : _out.settings.partSpawner->TutorialBuild()) {
            const PartInfo& part = placed.Info().Part();
            // The cabin too: dragged off the grid it needs a cell to come back to, or the garage
            // is left without a main part and cannot start.
            if (part.Type() == PartType::Cargo) continue;
            const auto& entries = menu.firstTimeParts;
            if (std::none_of(entries.begin(), entries.end(),
                             [&](const PartCount& c) { return &c.part->Part() == &part; }))
                first.Fail("has no entry for \"" + part.Id() +
                           "\" of the starter layout: taken off the grid, it goes back to its cell, and without one "
                           "it would be lost");
        }

        for (const Node& objective :
             n.Member("cargoObjectives").NonEmptyElements("objective: every new level hands out the cargo of one")) {
            objective.NonEmptyElements("cargo, or the level could not start");
            menu.cargoObjectives.push_back(ReadPartCounts(objective, [](const Node& at, const PartInfo& part) {
                // A new level adds these entries to an inventory that keeps its other kinds:
                // another kind would get a second entry, and a second cell, beside its own.
                if (part.Type() != PartType::Cargo)
                    at.Fail(fmt::format("\"{}\" is no cargo ({}); objectives hand out cargo only", part.Id(),
                                        ToString(part.Type())));
            }));
        }

        const Node tip = n.Member("cargoTip");
        tip.ExpectObject({"text", "showTime"});
        menu.cargoTipText = tip.Member("text").NonEmptyString();
        menu.tipShowTime = tip.Member("showTime").NumberAtLeast(0);
    }

private:
    // [{"part": id, "quantity": n}, ...]: one entry per kind, each passing `rule` as well.
    // `mainPartCell`: the list may name the main part, with no units (see ReadMenu).
    template <class Rule>
    std::vector<PartCount> ReadPartCounts(const Node& n, Rule rule, bool mainPartCell = false) const
    {
        std::vector<PartCount> counts;
        for (const Node& entry : n.Elements()) {
            entry.ExpectObject({"part", "quantity"});
            const Node partNode = entry.Member("part");
            const GridPartInfo& part = GarageContentLoader::InventoryKind(partNode, _out, mainPartCell);
            rule(partNode, part.Part());
            for (const PartCount& other : counts)
                if (other.part == &part)
                    partNode.Fail("\"" + part.Part().Id() + "\" is listed twice; each kind has one entry, one cell");
            const Node quantity = entry.Member("quantity");
            const int units = quantity.Integer();
            if (part.Part().Type() == PartType::Cabin) {
                if (units != 0)
                    quantity.Fail(fmt::format("must be 0 for the main part, got {}: it comes with the saved layout, "
                                              "its cell only takes it back when it is dragged off the grid",
                                              units));
            } else if (units < 1) {
                quantity.Fail(fmt::format("must be at least 1, got {}", units));
            }
            counts.push_back({&part, units});
        }
        return counts;
    }

    const GridPartInfo& KnownPart(const Node& n) const { return FindKnownPart(n, _out); }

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
            for (Vector2Int offset : PartContentLoader::Footprint(part.Prefab().values.additionalDimensions)) {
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

    GameContent& _out;
    Vector2Int _rect{0, 0};  // of the grid, once read
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Read

const GridPartInfo& GarageContentLoader::InventoryKind(const content::Node& n, const GameContent& content,
                                                      bool mainPartCell)
{
    const GridPartInfo& part = FindKnownPart(n, content);
    const PartInfo& info = part.Part();
    if (!Lists(content.settings.partSpawner->AvailableParts(), &part))
        n.Fail("\"" + info.Id() + "\" is not in spawner.availableParts, so a saved layout could not name it");
    const bool isMain = content.settings.partSpawner->MainPrefab().info == &info;
    if (info.Type() == PartType::Cabin && !(mainPartCell && isMain))
        n.Fail("\"" + info.Id() +
               "\" is a Cabin: the main part comes with the saved layout, and the menu never hands out a second one "
               "while it is on the grid");
    const std::vector<PartType>& tabs = content.garageMenu.menuOrder;
    if (std::find(tabs.begin(), tabs.end(), info.Type()) == tabs.end())
        n.Fail(fmt::format("\"{}\" ({}) has no tab: menu.menuOrder does not list {}, so its units would have no "
                           "cell and be lost at the next save",
                           info.Id(), ToString(info.Type()), ToString(info.Type())));
    return part;
}

void GarageContentLoader::Read(const content::Json& file, GameContent& out)
{
    const Node root(file, "");
    root.ExpectObject({"grid", "spawner", "menu", "mover"});
    GarageReader garage(out);
    garage.ReadGrid(root.Member("grid"));
    garage.ReadSpawner(root.Member("spawner"));
    garage.ReadMenu(root.Member("menu"));
    const Node mover = root.Member("mover");
    mover.ExpectObject({"touchPositionOffset"});
    out.settings.partMover.emplace(mover.Member("touchPositionOffset").Vec2());
}

}  // namespace bc
