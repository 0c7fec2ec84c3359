#pragma once
// One stat line of a part cell: a name ("HP", "WEIGHT", ...) and its value, as text.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace bc {

class ConstructPartStat final : public Component {
public:
    void SetLabels(Text* name, Text* value);  // template side

    void Construct(const std::string& name, const std::string& value);

    std::string Name() const { return _name ? _name->text() : std::string(); }
    std::string Value() const { return _value ? _value->text() : std::string(); }

private:
    Ref<Text> _name;
    Ref<Text> _value;
};

}  // namespace bc
