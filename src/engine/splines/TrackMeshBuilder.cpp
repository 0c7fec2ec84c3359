#include "engine/splines/TrackMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/splines/SplineTrack.h"

namespace bc {
namespace {

using Station = TrackStation;

constexpr std::size_t MaxStations = 100001;
// How far the track may bend away from one box of its look before a new box starts.
constexpr float VisualTolerance = 0.015f;
constexpr float MinVisualDepth = 0.05f;
constexpr const char* VisualName = "TrackVisual";

// Largest distance of the stations strictly between `first` and `last` from their chord.
float DeviationFromChord(const std::vector<Station>& stations, std::size_t first, std::size_t last)
{
    const Vector3 a = stations[first].center;
    const Vector3 ab = stations[last].center - a;
    const float lengthSq = glm::dot(ab, ab);
    float worst = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        const Vector3 ap = stations[i].center - a;
        const float along = lengthSq > 0 ? glm::dot(ap, ab) / lengthSq : 0.0f;
        worst = std::max(worst, glm::length(ap - ab * along));
    }
    return worst;
}

// The last station of the stretch that starts at `first`: the furthest one whose chord from
// `first` keeps every station between them within VisualTolerance. Measuring every station
// against each longer chord made a straight cost the square of its length, so a bound decides
// the clear cases: a station's distance from the line through `first` along a unit direction
// changes by at most its distance from `first` times how far the direction moved. The bound is
// taken against the direction of the chord last measured exactly, in double precision, with a
// margin well beyond the rounding of the exact test; only the exact test rejects a chord, and it
// alone decides near the tolerance, so the stretches are the ones the exact test alone gives.
std::size_t StretchEnd(const std::vector<Station>& stations, std::size_t first)
{
    using Dvec3 = glm::dvec3;
    const Vector3 a = stations[first].center;
    auto fromStart = [&](std::size_t i) { return Dvec3(stations[i].center - a); };
    Dvec3 reference{0.0};   // unit direction of the chord last measured exactly
    double deviation = 0;   // bound on each inner station's distance from the line along it
    double reach = 0;       // largest distance of an inner station from `first`
    bool anchored = false;  // whether reference and deviation hold
    std::size_t last = first + 1;
    while (last + 1 < stations.size()) {
        const std::size_t end = last + 1;
        const Dvec3 chord = fromStart(end);
        const double chordLength = glm::length(chord);
        bool clear = false;
        if (anchored && chordLength > 0) {
            // The station that has just become an inner one.
            const Dvec3 ap = fromStart(last);
            deviation = std::max(deviation, glm::length(glm::cross(ap, reference)));
            reach = std::max(reach, glm::length(ap));
            const double bound = deviation + reach * glm::length(chord / chordLength - reference);
            const double margin = 1e-6 + 32.0 * std::numeric_limits<float>::epsilon() * reach;
            clear = std::isfinite(bound) && bound + margin <= VisualTolerance;
        }
        if (!clear) {
            if (!(DeviationFromChord(stations, first, end) <= VisualTolerance)) break;
            // Measured again against this chord: the bound starts afresh from it.
            anchored = chordLength > 0 && std::isfinite(chordLength);
            if (anchored) {
                reference = chord / chordLength;
                deviation = 0;
                reach = 0;
                for (std::size_t i = first + 1; i < end; ++i) {
                    const Dvec3 ap = fromStart(i);
                    deviation = std::max(deviation, glm::length(glm::cross(ap, reference)));
                    reach = std::max(reach, glm::length(ap));
                }
                anchored = std::isfinite(deviation) && std::isfinite(reach);
            }
        }
        last = end;
    }
    return last;
}

// Two triangles a-b-c and a-c-d: counter-clockwise corners give the outward normal.
void Quad(std::vector<int>& indices, int a, int b, int c, int d)
{
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

}  // namespace

std::vector<TrackStation> TrackMeshBuilder::Stations(const SplineTrack& track, float step)
{
    const float length = track.length();
    if (!(step > 0) || !std::isfinite(step)) step = DefaultStep;
    const auto count = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(length / step)) + 1, 2, MaxStations);
    std::vector<TrackStation> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const SplineSample s = track.Evaluate(static_cast<double>(i) / static_cast<double>(count - 1));
        // Right-hand side of a driver facing forward with the head up (+x for +z forward).
        out.push_back({s.position, glm::normalize(glm::cross(s.up, s.forward)), s.up, s.forward});
    }
    return out;
}

std::shared_ptr<TriangleMesh> TrackMeshBuilder::Build(const SplineTrack& track, float width, float thickness, float step)
{
    if (!(width > 0) || !std::isfinite(width) || track.length() <= 0) return std::make_shared<TriangleMesh>();
    return Build(track, Stations(track, step), width, thickness);
}

std::shared_ptr<TriangleMesh> TrackMeshBuilder::Build(const SplineTrack& track, const std::vector<TrackStation>& stations,
                                                      float width, float thickness)
{
    auto mesh = std::make_shared<TriangleMesh>();
    if (!(width > 0) || !std::isfinite(width) || track.length() <= 0 || stations.size() < 2) return mesh;
    const bool slab = thickness > 0 && std::isfinite(thickness);
    const Matrix4 toLocal = track.transform().worldToLocalMatrix();
    auto local = [&](const Vector3& world) { return Vector3(toLocal * Vector4(world, 1.0f)); };

    // Per station: top-left, top-right, then (slab) bottom-left, bottom-right.
    const int perStation = slab ? 4 : 2;
    const float half = width * 0.5f;
    mesh->vertices.reserve(stations.size() * static_cast<std::size_t>(perStation));
    for (const Station& s : stations) {
        mesh->vertices.push_back(local(s.center - s.right * half));
        mesh->vertices.push_back(local(s.center + s.right * half));
        if (slab) {
            mesh->vertices.push_back(local(s.center - s.right * half - s.up * thickness));
            mesh->vertices.push_back(local(s.center + s.right * half - s.up * thickness));
        }
    }

    const int last = static_cast<int>(stations.size()) - 1;
    auto tl = [&](int i) { return i * perStation; };
    auto tr = [&](int i) { return i * perStation + 1; };
    auto bl = [&](int i) { return i * perStation + 2; };
    auto br = [&](int i) { return i * perStation + 3; };
    for (int i = 0; i < last; ++i) {
        const int j = i + 1;
        Quad(mesh->indices, tl(i), tl(j), tr(j), tr(i));  // top, facing up
        if (!slab) continue;
        Quad(mesh->indices, bl(i), br(i), br(j), bl(j));  // bottom, facing down
        Quad(mesh->indices, tr(i), tr(j), br(j), br(i));  // right side
        Quad(mesh->indices, tl(i), bl(i), bl(j), tl(j));  // left side
    }
    if (slab) {
        Quad(mesh->indices, tl(0), tr(0), br(0), bl(0));              // start cap, facing back
        Quad(mesh->indices, tl(last), bl(last), br(last), tr(last));  // end cap, facing forward
    }
    return mesh;
}

std::vector<std::size_t> TrackMeshBuilder::VisualBreaks(const std::vector<TrackStation>& stations)
{
    std::vector<std::size_t> breaks{0};
    while (breaks.back() + 1 < stations.size()) breaks.push_back(StretchEnd(stations, breaks.back()));
    return breaks;
}

GameObject& BuildTrackVisual(SplineTrack& track, float width, float thickness, Color top, Color side)
{
    const bool drawn = width > 0 && std::isfinite(width) && track.length() > 0;
    return BuildTrackVisual(track, drawn ? TrackMeshBuilder::Stations(track) : std::vector<TrackStation>{}, width,
                            thickness, top, side);
}

GameObject& BuildTrackVisual(SplineTrack& track, const std::vector<TrackStation>& stations, float width,
                             float thickness, Color top, Color side)
{
    Transform& owner = track.transform();
    Scene& scene = track.scene();
    // Hidden at once so the old look is not drawn beside the new one until it is gone.
    for (Transform* child : owner.children()) {
        GameObject& old = child->gameObject();
        if (old.name() != VisualName || old.destroyRequested()) continue;
        old.SetActive(false);
        GameObject::Destroy(&old);
    }
    GameObject& root = scene.CreateGameObject(VisualName, &owner);
    if (!(width > 0) || !std::isfinite(width) || track.length() <= 0 || stations.size() < 2) return root;

    const float depth = std::max(std::isfinite(thickness) ? thickness : 0.0f, MinVisualDepth);
    const float stripDepth = std::min(0.08f, depth * 0.5f);
    const Vector3 parentScale = root.transform().lossyScale();
    auto place = [&](const std::string& name, const Vector3& center, const Quaternion& rotation, const Vector3& size, Color color) {
        GameObject& piece = scene.CreateGameObject(name, &root.transform());
        piece.transform().SetPositionAndRotation(center, rotation);
        // Exact for an unrotated or uniformly scaled track object, which is what levels use.
        piece.transform().SetLocalScale(size / parentScale);
        piece.AddComponent<MeshRenderer>(MeshKind::Box, color);
    };

    // Stretches: each as long as the curve stays within VisualTolerance of its chord, so
    // straights are one box and only bends cost more.
    const std::vector<std::size_t> breaks = TrackMeshBuilder::VisualBreaks(stations);

    struct Stretch {
        Vector3 a, b, forward, up, right;
    };
    std::vector<Stretch> stretches;
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
        const Station& a = stations[breaks[k]];
        const Station& b = stations[breaks[k + 1]];
        const Vector3 chord = b.center - a.center;
        if (glm::length(chord) < 1e-6f) continue;
        const Vector3 forward = glm::normalize(chord);
        const Vector3 right = glm::normalize(glm::cross(glm::normalize(a.up + b.up), forward));
        stretches.push_back({a.center, b.center, forward, glm::cross(forward, right), right});
    }
    // Neighbouring boxes meet at an angle, which opens a wedge below (or above) the joint:
    // each end reaches into its neighbour by depth · tan(half that angle).
    auto reach = [&](const Stretch& x, const Stretch& y) {
        const float cosAngle = std::clamp(glm::dot(x.forward, y.forward), -1.0f, 1.0f);
        return depth * std::tan(0.5f * std::acos(cosAngle)) + 0.01f;
    };
    for (std::size_t k = 0; k < stretches.size(); ++k) {
        const Stretch& s = stretches[k];
        const float back = k > 0 ? reach(stretches[k - 1], s) : 0.0f;
        const float ahead = k + 1 < stretches.size() ? reach(s, stretches[k + 1]) : 0.0f;
        const float length = glm::length(s.b - s.a) + back + ahead;
        const Vector3 middle = (s.a + s.b) * 0.5f + s.forward * (0.5f * (ahead - back));
        const Quaternion rotation = glm::quat_cast(glm::mat3(s.right, s.up, s.forward));
        const std::string n = std::to_string(k);
        place("Body" + n, middle - s.up * (depth * 0.5f), rotation, Vector3(width, depth, length), side);
        // Slightly proud of the body and wider, so its edge shows as a line from the side.
        place("Top" + n, middle - s.up * (stripDepth * 0.5f - 0.005f), rotation, Vector3(width + 0.02f, stripDepth, length), top);
    }
    return root;
}

}  // namespace bc
