#pragma once
// Reads parts.json (content/README.md describes it) into GameContent: every part's definition
// with its upgrade levels, its template (cells, connection points, looks, model pieces,
// colliders and, for a wheel, its wheel values) and its menu record. Called by LoadContent
// first: the garage's records name these parts.
//
// It checks what the garage would trip over: ids that are unique and free of ';' (saved
// layouts join records with it), a size that matches the cells of the template, connection
// points that name neighbour cells, a cost on every level after the first, a model that can
// show the part's looks.
#include <vector>

#include "parts/PartType.h"
#include "scenes/content/ContentNode.h"

namespace bc {

struct GameContent;
struct ModelPiece;

class PartContentLoader {
public:
    // Throws content::Problem naming the JSON path and what is wrong.
    static void Read(const content::Json& file, GameContent& out);

    // A part type by its name ("Block", "Cargo", ...). Throws content::Problem for any other.
    static PartType ReadPartType(const content::Node& n);

    // One primitive of a model: {"mesh", "position", "rotation", "scale", "color"}; a piece
    // without a colour shows the part's looks. The lootbox's box is made of the same pieces.
    static ModelPiece ReadPiece(const content::Node& n);

    // The cells a part covers relative to its pivot: the pivot cell, then the additional ones.
    static std::vector<Vector2Int> Footprint(const std::vector<Vector2Int>& additionalDimensions);
};

}  // namespace bc
