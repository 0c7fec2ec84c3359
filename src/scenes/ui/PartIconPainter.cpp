#include "scenes/ui/PartIconPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "garage/ConstructPartCell.h"
#include "grid/GridPartInfo.h"
#include "grid/PartTemplate.h"
#include "scenes/ui/UiKit.h"

namespace bc {
namespace {

// The drawing fills this share of the slot, and a one-cell part no more than this many units
// of it per cell: a 1×1 block reads as small beside a 3×1 one, not as a filled square.
constexpr float FillShare = 0.88f;
constexpr float MaxUnitsPerCellOfSlot = 0.8f;
// Pieces thinner than this (a window's edge-on strip) are left out: they read as noise.
constexpr float SmallestSide = 0.015f;
constexpr int MaxBarSquares = 14;
// An empty cell keeps this share of its drawing's opacity: still recognisable, plainly faded.
constexpr float EmptyAlpha = 0.3f;

Color Faded(Color color, bool dimmed)
{
    if (dimmed) color.a *= EmptyAlpha;
    return color;
}

}  // namespace

std::vector<PartIconPainter::Piece> PartIconPainter::Project(const PartTemplate& part)
{
    struct Drawn {
        Piece piece;
        float depth;
    };
    std::vector<Drawn> drawn;
    for (const ModelPiece& model : part.model) {
        const Quaternion rotation = Math::Euler(model.eulerAngles);
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{(corner & 1 ? 0.5f : -0.5f) * model.scale.x, (corner & 2 ? 0.5f : -0.5f) * model.scale.y,
                                (corner & 4 ? 0.5f : -0.5f) * model.scale.z};
            const Vector3 p = model.position + rotation * local;
            lo = glm::min(lo, Vector2(p.x, p.y));
            hi = glm::max(hi, Vector2(p.x, p.y));
        }
        const Vector2 size = hi - lo;
        if (size.x < SmallestSide || size.y < SmallestSide) continue;
        const Color color = model.look ? part.values.assMat : model.color;
        // A box turned in the picture's plane (a crate's diagonal brace) would fill its whole
        // bounding square: UI shapes stand upright, so it is drawn as a row of small squares.
        const Vector3 along = rotation * Vector3(1, 0, 0);
        if (model.mesh == MeshKind::Box && std::abs(along.z) < 0.7f && std::abs(along.x) > 0.1f &&
            std::abs(along.y) > 0.1f) {
            const Vector2 direction = glm::normalize(Vector2(along.x, along.y));
            const float length = model.scale.x, thickness = std::max(model.scale.y, SmallestSide);
            const int count = std::clamp(static_cast<int>(std::ceil(length / thickness)), 2, MaxBarSquares);
            for (int i = 0; i < count; ++i) {
                const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
                const Vector2 centre = Vector2(model.position.x, model.position.y) + direction * (t * length);
                drawn.push_back({{{centre - Vector2(thickness * 0.5f), Vector2(thickness)}, Image::Shape::Rect, color},
                                 model.position.z});
            }
            continue;
        }
        Image::Shape shape = Image::Shape::RoundedRect;
        if (model.mesh == MeshKind::Sphere) shape = Image::Shape::Ellipse;
        // A cylinder whose axis points at the camera (along depth) is a wheel seen face-on.
        if (model.mesh == MeshKind::Cylinder && std::abs((rotation * Vector3(0, 1, 0)).z) > 0.7f)
            shape = Image::Shape::Ellipse;
        drawn.push_back({{{lo, size}, shape, color}, model.position.z});
    }
    // The camera looks along +z: nearer pieces (smaller z) are drawn later, over the far ones.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.depth > b.depth; });
    std::vector<Piece> out;
    out.reserve(drawn.size());
    for (const Drawn& d : drawn) out.push_back(d.piece);
    return out;
}

void PartIconPainter::Start()
{
    auto* cell = gameObject().GetComponent<ConstructPartCell>();
    Image* icon = cell ? cell->PartIcon() : nullptr;
    if (!icon || !cell->PartToSpawn()) return;
    // The drawing takes the icon's place: the slot (the template's colour) is its backdrop.
    icon->rectTransform.sizeDelta = _slot;
    icon->color = _slotColor;
    if (Text* quantity = _quantity.Get()) _quantityColor = quantity->color;
    _cell = cell;
    _started = true;
    _dimmed = false;
    ShowStock();

    const std::vector<Piece> pieces = Project(cell->PartToSpawn()->Prefab());
    if (pieces.empty()) return;
    Vector2 lo = pieces.front().rect.min, hi = pieces.front().rect.max();
    for (const Piece& piece : pieces) {
        lo = glm::min(lo, piece.rect.min);
        hi = glm::max(hi, piece.rect.max());
    }
    const Vector2 extent = glm::max(hi - lo, Vector2(1e-3f));
    const float scale = std::min({_slot.x * FillShare / extent.x, _slot.y * FillShare / extent.y,
                                  std::min(_slot.x, _slot.y) * MaxUnitsPerCellOfSlot});
    const Vector2 centre = (lo + hi) * 0.5f;
    Transform* parent = &icon->transform();
    for (const Piece& piece : pieces) {
        const Vector2 size = piece.rect.size * scale;
        const Vector2 at = (piece.rect.min + piece.rect.size * 0.5f - centre) * scale;
        Image& image = UiKit::Panel(gameObject().scene(), "IconPiece", parent, UiKit::At({0.5f, 0.5f}, at, size),
                                    piece.color, UiKit::Look::Plain);
        image.shape = piece.shape;
        image.cornerRadius = 0.12f * std::min(size.x, size.y);
        image.color = Faded(piece.color, _dimmed);
        _pieces.push_back({&image, piece.color});
    }
}

void PartIconPainter::OnEnable() { ShowStock(); }

void PartIconPainter::Update() { ShowStock(); }

void PartIconPainter::ShowStock()
{
    // Before Start the icon is not drawn yet and the count's own colour is not known.
    const ConstructPartCell* cell = _cell.Get();
    if (!_started || !cell) return;
    const bool empty = cell->AvailableQuantity() <= 0;
    if (empty != _dimmed) SetDimmed(empty);
}

void PartIconPainter::SetDimmed(bool dimmed)
{
    _dimmed = dimmed;
    const ConstructPartCell* cell = _cell.Get();
    if (Image* icon = cell ? cell->PartIcon() : nullptr) icon->color = Faded(_slotColor, dimmed);
    for (const DrawnPiece& piece : _pieces)
        if (Image* image = piece.image.Get()) image->color = Faded(piece.color, dimmed);
    if (Text* quantity = _quantity.Get()) quantity->color = dimmed ? Faded(Palette::TextMuted, true) : _quantityColor;
}

}  // namespace bc
