#pragma once
// Type names as the .NET class library writes them into a stream: a type's full name,
// and for a generic the assembly-qualified names of its arguments in double brackets.
#include <initializer_list>
#include <string>
#include <string_view>

namespace pursuit::nrbf {

// The runtime's core library, as both Mono and the .NET Framework name it.
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A type by full name and library; an empty library means the core library.
struct TypeName {
  std::string name;
  std::string library;

  // "Name, Library" with the core library spelled out.
  std::string Qualified() const;
};

TypeName CoreType(std::string_view name);
// "Generic`N[[Arg1, Lib1],[Arg2, Lib2]]"
std::string GenericName(std::string_view generic, std::initializer_list<TypeName> args);

}  // namespace pursuit::nrbf
