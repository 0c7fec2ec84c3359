// Ground mesh and look of a track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/splines/SplineTrack.h"
#include "engine/splines/TrackMeshBuilder.h"

namespace bc {
namespace {

// Flat at both ends with a crest of height 3 at z 16, so it holds straight stretches and bends in
// one track.
std::vector<Vector3> Hill() { return {{0, 0, 0}, {0, 0, 10}, {0, 3, 16}, {0, 0, 22}, {0, 0, 40}}; }

// Width and thickness are the cross-section, step the wanted spacing of stations along the track.
// A thickness of 0 asks for a flat ribbon without sides, bottom or end caps.
struct MeshCase {
    std::string name;
    float width, thickness, step;
};

class TrackMeshBuilderTest : public ::testing::TestWithParam<MeshCase> {
protected:
    SplineTrack& Make(std::vector<Vector3> points, Vector3 position = {0, 0, 0})
    {
        GameObject& object = scene.CreateGameObject("Track");
        object.transform().SetPosition(position);
        SplineTrack& track = object.AddComponent<SplineTrack>();
        track.SetPoints(std::move(points));
        return track;
    }
    Scene scene{"t", 0};
};

// The result is not normalised: its direction follows from the order of the three indices, and its
// length is twice the triangle's area. Callers that need a direction normalise it.
Vector3 Normal(const TriangleMesh& mesh, std::size_t triangle)
{
    const Vector3& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[3 * triangle])];
    const Vector3& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[3 * triangle + 1])];
    const Vector3& c = mesh.vertices[static_cast<std::size_t>(mesh.indices[3 * triangle + 2])];
    return glm::cross(b - a, c - a);
}

TEST_P(TrackMeshBuilderTest, CoversTheTrackWithTheExpectedTriangles)
{
    const MeshCase& c = GetParam();
    // Placed away from the origin: the mesh must come out in the track object's own space.
    SplineTrack& track = Make(Hill(), {5, -2, 100});
    const auto mesh = TrackMeshBuilder::Build(track, c.width, c.thickness, c.step);
    ASSERT_TRUE(mesh);

    // Enough stretches to keep the spacing at or below the step, plus one station to close the
    // last: a length of 12 with step 1 gives 13 stations, 12 stretches.
    const std::size_t stations = static_cast<std::size_t>(std::ceil(track.length() / c.step)) + 1;
    const bool slab = c.thickness > 0;
    // A stretch of slab has four faces of two triangles, hence 8, and the two end caps add 4 in
    // all. With 13 stations that is 8 * 12 + 4 = 100 triangles. A ribbon has the top face alone, 2
    // per stretch.
    EXPECT_EQ(mesh->indices.size() / 3, slab ? 8 * (stations - 1) + 4 : 2 * (stations - 1));
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    // Checked with ASSERT, which ends the test here, because the indices are used to look up
    // vertices further down.
    for (int i : mesh->indices) ASSERT_TRUE(i >= 0 && static_cast<std::size_t>(i) < mesh->vertices.size());

    // The bounds start turned inside out, so the first vertex replaces both.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const Vector3& v : mesh->vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // The object stands at x 5 and z 100, so bounds around 0 in x and from 0 to 40 in z show that
    // the mesh is local and not in world space.
    EXPECT_NEAR(lo.x, -c.width / 2, 1e-4f);
    EXPECT_NEAR(hi.x, c.width / 2, 1e-4f);
    EXPECT_NEAR(lo.z, 0, 1e-3f);
    EXPECT_NEAR(hi.z, 40, 1e-3f);
    // The slab's bottom under the flat ends (the curve dips a little before the hill), the
    // top over the hill's crest.
    EXPECT_LE(lo.y, -c.thickness + 1e-3f);
    EXPECT_GT(lo.y, -c.thickness - 0.6f);
    EXPECT_LE(hi.y, 3.05f);
    // Stations 2 units apart may miss the crest and cut it off, so the coarse case is held to a
    // lower height than the fine ones.
    EXPECT_GT(hi.y, c.step > 1 ? 2.5f : 2.95f);

    // Closed and consistently wound: every edge is used once in each direction.
    if (slab) {
        // Counts directed edges, from one vertex index to the next around each triangle. This
        // relies on neighbouring faces sharing vertices by index: two copies of a vertex at the
        // same place would look like an open seam.
        std::map<std::pair<int, int>, int> edges;
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) ++edges[{mesh->indices[t + static_cast<std::size_t>(k)], mesh->indices[t + static_cast<std::size_t>((k + 1) % 3)]}];
        for (const auto& [edge, count] : edges) {
            // A count above 1 would mean two triangles running along the edge the same way, so one
            // of them would be wound the wrong way round.
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
        }
    }
    // The first triangles are the top of the first stretch: facing up, outward.
    EXPECT_GT(glm::normalize(Normal(*mesh, 0)).y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TrackMeshBuilderTest,
                         ::testing::Values(MeshCase{"Ribbon", 3, 0, 0.25f}, MeshCase{"Slab", 3, 1, 0.25f},
                                           MeshCase{"CoarseSlab", 2, 0.5f, 2.0f}),
                         [](const auto& param) { return param.param.name; });

TEST(TrackMeshBuilderShapeTest, SlabEnclosesWidthTimesThicknessTimesLength)
{
    Scene scene("t", 0);
    SplineTrack& track = scene.CreateGameObject("Track").AddComponent<SplineTrack>();
    track.SetPoints({{0, 0, 0}, {0, 0, 12}});
    const auto mesh = TrackMeshBuilder::Build(track, 3, 0.5f, 1.0f);
    // Divergence theorem: positive only if every face points outward.
    float volume = 0;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vector3& a = mesh->vertices[static_cast<std::size_t>(mesh->indices[t])];
        // Signed volume of the tetrahedron between the origin and the triangle. Over a closed mesh
        // the parts outside the solid cancel, leaving 3 * 0.5 * 12 = 18; faces turned inwards
        // would subtract instead.
        volume += glm::dot(a, glm::cross(mesh->vertices[static_cast<std::size_t>(mesh->indices[t + 1])],
                                         mesh->vertices[static_cast<std::size_t>(mesh->indices[t + 2])])) / 6.0f;
    }
    EXPECT_NEAR(volume, 3 * 0.5f * 12, 1e-3f);
}

TEST(TrackMeshBuilderShapeTest, NothingToBuildGivesAnEmptyMesh)
{
    Scene scene("t", 0);
    SplineTrack& track = scene.CreateGameObject("Track").AddComponent<SplineTrack>();
    track.SetPoints({{0, 0, 0}});
    // A single point gives a track without length. Build still returns a mesh object, one without
    // indices, so the result can be read without a null check here.
    EXPECT_TRUE(TrackMeshBuilder::Build(track, 3, 1)->indices.empty());
    track.SetPoints({{0, 0, 0}, {0, 0, 5}});
    // Zero, negative and NaN widths are covered separately; NaN matters because a test such as
    // width <= 0 is false for it.
    for (float width : {0.0f, -1.0f, std::nanf("")}) EXPECT_TRUE(TrackMeshBuilder::Build(track, width, 1)->indices.empty());
    EXPECT_FALSE(TrackMeshBuilder::Build(track, 3, 1, -1)->indices.empty()) << "a bad step falls back on the default";
}

TEST(TrackVisualTest, BoxesLieAlongTheCurveAndARebuildReplacesThem)
{
    Scene scene("t", 0);
    GameObject& object = scene.CreateGameObject("Track");
    // Raised by 1 so that boxes placed without regard to the object's pose would miss the curve in
    // the depth checks below.
    object.transform().SetPosition({0, 1, 0});
    SplineTrack& track = object.AddComponent<SplineTrack>();
    track.SetPoints(Hill());
    const Color top = Color::Rgb(200, 0, 0), side = Color::Rgb(0, 0, 200);

    GameObject& visual = BuildTrackVisual(track, 3, 1, top, side);
    // The look hangs under the track's object and so moves with it.
    EXPECT_EQ(&visual.transform().parent()->gameObject(), &object);
    const auto renderers = visual.GetComponentsInChildren<MeshRenderer>();
    ASSERT_GE(renderers.size(), 4u);
    int tops = 0;
    for (MeshRenderer* r : renderers) {
        const Transform& t = r->transform();
        EXPECT_EQ(r->mesh, MeshKind::Box);
        // Top strips are 0.02 wider than the body, and the colour tells the two kinds apart.
        EXPECT_NEAR(t.lossyScale().x, r->color == top ? 3.02f : 3.0f, 1e-4f);
        // A top strip's upper face lies on the curve: its centre sits just under it.
        const SplineSample foot = track.Project(t.position());
        // How far the box's centre lies beneath the curve, measured along the track's own up, so
        // it also holds on slopes. A strip sits at half its height; a body 1 thick has its centre
        // 0.5 down.
        const float depth = glm::dot(foot.position - t.position(), foot.up);
        if (r->color == top) {
            ++tops;
            EXPECT_NEAR(depth, t.lossyScale().y / 2, 0.03f);
        } else {
            EXPECT_EQ(r->color, side);
            EXPECT_NEAR(depth, 0.5f, 0.03f);
        }
        // Oriented along the track there.
        EXPECT_GT(glm::dot(t.forward(), foot.forward), 0.998f);
    }
    // Each stretch has one strip and one body, so the strips are exactly half of the boxes.
    EXPECT_EQ(tops * 2, static_cast<int>(renderers.size()));
    EXPECT_LT(tops, 40) << "straight stretches are one box each";

    BuildTrackVisual(track, 3, 1, top, side);
    // Before the flush the replaced look may still be among the children, so active ones are
    // counted. It must already be inactive, or both would be drawn until the destroy is carried
    // out.
    int active = 0;
    for (Transform* child : object.transform().children())
        if (child->gameObject().activeSelf()) ++active;
    EXPECT_EQ(active, 1);
    // Carries out the pending destroy, after which the new look is the one child left.
    scene.FlushDestroys();
    EXPECT_EQ(object.transform().childCount(), 1);
}

// The look's stretches against the plain rule, each longer chord measured against every station
// inside it: the quick path must find exactly the same boxes, also on long straights, on bends
// that stay near the tolerance for long, and far from the origin where rounding is coarse.
std::vector<std::size_t> BreaksByTheRule(const std::vector<TrackStation>& stations)
{
    // Largest distance of the stations strictly between first and last from the chord joining
    // them. Each is projected onto the chord and measured to its foot. If both ends coincide there
    // is no direction, so along becomes 0 and the distance is taken to the first station.
    auto deviation = [&](std::size_t first, std::size_t last) {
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
    };
    // Greedy and in order: a stretch grows station by station until the next longer chord would
    // leave some station more than 0.015 away, and growth stops at that first failure even if a
    // still longer chord would fit. The result holds station indices, starting at 0; with fewer
    // than two stations it is just {0}.
    std::vector<std::size_t> breaks{0};
    while (breaks.back() + 1 < stations.size()) {
        // A stretch takes in at least the next station, without a check, as no station lies
        // between the two. This also guarantees that the outer loop moves on.
        std::size_t last = breaks.back() + 1;
        while (last + 1 < stations.size() && deviation(breaks.back(), last + 1) <= 0.015f) ++last;
        // The station that ends one stretch begins the next, so the stretches join without a gap.
        breaks.push_back(last);
    }
    return breaks;
}

TEST(TrackVisualTest, StretchesAreTheOnesEveryChordMeasuredInFullGives)
{
    std::vector<std::pair<std::string, std::vector<Vector3>>> tracks = {
        {"hill", Hill()},
        {"long straight, then a dip", {{0, 0, 0}, {0, 0, 150}, {0, 0.4f, 170}, {0, -2, 185}, {0, 0, 200}}},
        {"wide arc", {}},
        {"far away", {}},
        {"waves", {}},
    };
    // The indices 2 and 3 here, and 4 in the next loop, refer to the order of the list above, so a
    // new case belongs at its end.
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f * 1.2f;
        // An arc of radius 400 through 1.2 radians, about 480 units long: a slight but steady
        // bend, where chords grow long before they leave the tolerance.
        tracks[2].second.push_back({0, 400.0f * (1 - std::cos(t)), 400.0f * std::sin(t)});
        tracks[3].second.push_back({0, 3000.0f + 2.0f * std::sin(t * 7), 20000.0f + 100.0f * t});
    }
    for (int i = 0; i <= 120; ++i) {
        const float z = static_cast<float>(i) * 2.5f;
        // A small ripple of 0.05 on a wave of 0.3, both above the tolerance of 0.015, over 300
        // units.
        tracks[4].second.push_back({0, 0.3f * std::sin(z * 0.11f) + 0.05f * std::sin(z * 1.3f), z});
    }
    Scene scene("t", 0);
    for (auto& [name, points] : tracks) {
        SplineTrack& track = scene.CreateGameObject("Track").AddComponent<SplineTrack>();
        track.SetPoints(points);
        const std::vector<TrackStation> stations = TrackMeshBuilder::Stations(track);
        const std::vector<std::size_t> breaks = TrackMeshBuilder::VisualBreaks(stations);
        // The indices must match one for one: a single break moved by one station is a failure,
        // even if the look would hardly change.
        EXPECT_EQ(breaks, BreaksByTheRule(stations)) << name;
        // Two breaks mean one stretch from end to end, where both methods would agree without
        // having had to choose a break.
        EXPECT_GT(breaks.size(), 2u) << name << ": too straight to tell";
    }
}

}  // namespace
}  // namespace bc
