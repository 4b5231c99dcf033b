// ComponentIndex: the reference page of every registered component type (its game name, where
// it is registered, its fields and its methods), written from the registry itself so that
// docs/components.md can never drift from the code.
#pragma once

#include <ostream>

namespace app {

/// Writes the index as Markdown.
void WriteComponentIndex(std::ostream& out);

}  // namespace app
