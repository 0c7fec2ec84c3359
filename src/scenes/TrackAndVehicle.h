#pragma once
// The track of the game scene and the vehicle root that will drive on it.
namespace bc {

class Scene;
class SplineTrack;
class VehicleWrapper;
struct TrackContent;

SplineTrack& BuildTrack(Scene& scene, const TrackContent& content);
// Inactive until the vehicle is assembled.
VehicleWrapper& BuildVehicleRoot(Scene& scene, SplineTrack& track);

}  // namespace bc
