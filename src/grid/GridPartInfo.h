#pragma once
// One kind of part offered in the garage menu: its definition, its menu icon, the template the
// spawner copies and the display model shown when the part is won. Content.
#include "engine/math/Math.h"

namespace bc {

class ObjectTemplate;
class PartInfo;
class PartTemplate;

class GridPartInfo {
public:
    GridPartInfo(PartInfo& part, const PartTemplate& prefab, Vector2Int preferredResolution, Color iconColor)
        : _part(&part), _prefab(&prefab), _preferredResolution(preferredResolution), _visual(iconColor)
    {
    }
    PartInfo& Part() const { return *_part; }
    const PartTemplate& Prefab() const { return *_prefab; }
    Vector2Int PreferredResolution() const { return _preferredResolution; }
    // The icon is generated from the part's colours until sprites exist.
    Color Visual() const { return _visual; }
    // The won-part display uses the part's own template.
    const PartTemplate& Model() const { return *_prefab; }

private:
    PartInfo* _part;                // owned by the content
    const PartTemplate* _prefab;    // owned by the content
    Vector2Int _preferredResolution;
    Color _visual;
};

}  // namespace bc
