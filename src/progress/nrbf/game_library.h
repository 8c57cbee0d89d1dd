#pragma once
// The library name our stored records carry: the main code library of a game built in
// the usual C# engine, so files stay readable by (and from) builds of that kind.
#include <string_view>

namespace pursuit::nrbf {

inline constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace pursuit::nrbf
