// ComponentIndex: a visitor that names each reflected field's kind, over a fresh instance of
// every registered type.
#include "ComponentIndex.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Reflection.h"

namespace app {
namespace {

// Builds a Markdown section for each registered component type by creating an instance and letting
// its own Reflect describe its fields. The visitor passed to Reflect ignores the values and turns
// each callback into a line of name, kind and run-time flag, which the type writer then prints as
// a table row. Methods come from the type's registration instead, so they are listed even when no
// instance can be created. Nothing is kept between types: each section gets a new instance and a
// new visitor.
struct FieldLine {
  std::string name;
  std::string kind;
  bool runtime;
};

/// Records the name and kind of every field a Reflect visits.
class FieldLister final : public platform::FieldVisitor {
 public:
  std::vector<FieldLine> lines;

  void Field(std::string_view n, bool&) override { Add(n, "bool"); }
  void Field(std::string_view n, int32_t&) override { Add(n, "int"); }
  void Field(std::string_view n, int64_t&) override { Add(n, "int64"); }
  void Field(std::string_view n, float&) override { Add(n, "float"); }
  void Field(std::string_view n, double&) override { Add(n, "double"); }
  void Field(std::string_view n, std::string&) override { Add(n, "text"); }
  void Field(std::string_view n, platform::Vector2&) override { Add(n, "vector2"); }
  void Field(std::string_view n, platform::Vector3&) override { Add(n, "vector3"); }
  void Field(std::string_view n, platform::Vector4&) override { Add(n, "vector4"); }
  void Field(std::string_view n, platform::Quaternion&) override { Add(n, "rotation"); }
  void Field(std::string_view n, platform::Color&) override { Add(n, "colour"); }
  void Enum(std::string_view n, int&, const platform::EnumInfo& info) override {
    Add(n, std::string(info.typeName));
  }
  void Record(std::string_view n, platform::RecordField&) override { Add(n, "record"); }
  // A separate lister takes the element, so the element's own line does not end up among this
  // type's fields. Nested arrays work by recursion: an array of float arrays reads "array of array
  // of float".
  void Array(std::string_view n, platform::ArrayField& array) override {
    // The element's kind, read from one element of a throw-away instance.
    FieldLister element;
    // The array may be empty by default, and VisitElement(0) needs an element to visit.
    array.Resize(1);
    array.VisitElement(0, element, n);
    // The question mark stands in when visiting the element recorded no line, where lines[0] would
    // be out of range.
    Add(n, "array of " + (element.lines.empty() ? std::string("?") : element.lines[0].kind));
  }
  void Reference(std::string_view n, platform::RefBase&,
                 const platform::ComponentType* type) override {
    // A reference without a component type is shown as a plain object reference.
    Add(n, type ? "ref " + std::string(type->name()) : std::string("ref object"));
  }
  void Asset(std::string_view n, platform::AssetRefBase& asset) override {
    Add(n, std::string(asset.Kind()));
  }

 private:
  void Add(std::string_view name, std::string kind) {
    // The run-time flag is read here, during the visit, because it belongs to the field being
    // visited at this moment.
    lines.push_back({std::string(name), std::move(kind), visitingRuntime()});
  }
};

// Kinds outside the four named ones give an empty string, so such a method is printed with empty
// brackets, as in `Name()`.
const char* ArgName(platform::ArgKind kind) {
  switch (kind) {
    case platform::ArgKind::Bool:
      return "bool";
    case platform::ArgKind::Int:
      return "int";
    case platform::ArgKind::Float:
      return "float";
    case platform::ArgKind::Text:
      return "text";
    default:
      return "";
  }
}

void WriteType(std::ostream& out, const platform::ComponentType::Registered& entry) {
  const platform::ComponentType& type = *entry.type;
  out << "## " << type.name() << "\n\n";
  out << "Registered in `" << entry.sourceFile << "`";
  if (type.base()) out << "; a " << type.base()->name();
  out << ".\n\n";
  // When Create returns null the field table is left out, but the heading above and the methods
  // below are still written.
  if (std::unique_ptr<platform::Component> instance = type.Create()) {
    FieldLister fields;
    instance->Reflect(fields);
    if (!fields.lines.empty()) {
      out << "| field | kind | |\n|---|---|---|\n";
      for (const FieldLine& f : fields.lines) {
        out << "| `" << f.name << "` | " << f.kind << " | " << (f.runtime ? "run-time" : "")
            << " |\n";
      }
      out << "\n";
    }
  }
  std::vector<std::string> methods;
  // Walks from the type up through its bases, so its own methods come first and inherited ones
  // follow. A name declared at two levels is listed twice.
  for (const platform::ComponentType* t = &type; t; t = t->base()) {
    for (const platform::Method& m : t->methods()) {
      methods.push_back("`" + m.name + "(" + ArgName(m.arg) + ")`" +
                        (m.isRoutine ? " (routine)" : ""));
    }
  }
  if (!methods.empty()) {
    out << "Methods: ";
    for (size_t i = 0; i < methods.size(); ++i) out << (i ? ", " : "") << methods[i];
    out << ".\n\n";
  }
}

}  // namespace

void WriteComponentIndex(std::ostream& out) {
  out << "# Components\n\n"
         "Every component type the game registers, by the name scene files use: where it is\n"
         "registered, the fields it reads from content (run-time fields are state that content\n"
         "cannot set) and the methods that buttons, scheduled calls and scenarios call by name.\n"
         "Written by `stuntdrive --list-types`; a test compares it with the build.\n\n";
  // Sections follow the registry's order as it stands; nothing is sorted here.
  for (const auto& entry : platform::ComponentType::All()) WriteType(out, entry);
}

}  // namespace app
