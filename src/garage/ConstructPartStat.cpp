/*
 * Writes a name and a value into two text labels, skipping a missing one; later calls overwrite
 * both.
 */
#include "garage/ConstructPartStat.h"

namespace bc {

void ConstructPartStat::SetLabels(Text* name, Text* value)
{
    _name = name;
    _value = value;
}

void ConstructPartStat::Construct(const std::string& name, const std::string& value)
{
    if (Text* label = _name.Get()) label->SetText(name);
    if (Text* label = _value.Get()) label->SetText(value);
}

}  // namespace bc
