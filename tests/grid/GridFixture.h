#pragma once
// An engine scene to make part objects in, all of one definition ("p"), so a part's Id is "p"
// followed by the suffix it is made with.
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/GridTestParts.h"
#include "parts/PartInfo.h"

namespace bc::test {

class GridFixture : public EngineFixture {
protected:
    GridPart& Part(const std::string& suffix, Vector2Int pivot, std::vector<Vector2Int> dims = {},
                   std::vector<Vector2Int> connectors = {})
    {
        return MakeGridPart(scene(), info, suffix, pivot, std::move(dims), std::move(connectors));
    }

    static PartInfo::Definition Definition()
    {
        PartInfo::Definition d;
        d.id = "p";
        return d;
    }

    PartInfo info{Definition()};
};

}  // namespace bc::test
