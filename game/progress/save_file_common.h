// What the player save file and the per-level save files share: the opening records, the ids
// the writer gives, and a reader of the root record's members that names the field at fault.
#pragma once

#include "game/progress/nrbf_reader.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/save_result.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Gribo {

inline constexpr std::int32_t kSaveRootId = 1;
inline constexpr std::int32_t kSaveHeaderId = -1;
inline constexpr std::int32_t kSaveLibraryId = 2;
inline constexpr std::string_view kSaveLibraryName =
    "_assemblyScripts, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// SerializationHeaderRecord and BinaryLibrary, as every save file begins.
void WriteSaveFilePrologue(NrbfWriter& writer);

/// The root object of the document, which must be a class record.
Result<const NrbfClass*> FindRootClass(const NrbfDocument& document);

/// Reads the members of a save record by name. The first failure is kept and later reads do
/// nothing, so a decoder reads every field and checks Error() once at the end.
class NrbfRecordFields
{
public:
    /// Fails at once unless the record is named `className` and has exactly `memberCount` members.
    NrbfRecordFields(const NrbfDocument& document, const NrbfClass& record, std::string_view className,
                     std::size_t memberCount);

    void Read(std::string_view name, float& out);
    void Read(std::string_view name, std::int32_t& out);
    /// A PrimitiveArray member of Int32.
    void Read(std::string_view name, std::vector<std::int32_t>& out);
    /// A SystemClass member named `className` holding a rank-1 array of Int32 arrays, each of
    /// exactly `innerLength` values. The elements point into the document, which must outlive them.
    void ReadArrayOfArrays(std::string_view name, std::string_view className, std::size_t innerLength,
                           std::vector<const std::vector<std::int32_t>*>& out);

    void Fail(std::string where, std::string what);
    const std::optional<SaveError>& Error() const { return _error; }

private:
    const NrbfMember* Find(std::string_view name, NrbfBinaryType type, const std::string& expected);
    const std::vector<std::int32_t>* Int32Array(std::int32_t id, const std::string& where);

    const NrbfDocument& _document;
    const NrbfClass& _record;
    std::optional<SaveError> _error;
    /// Ids of the arrays already taken: each may be referenced once, so what reads also writes.
    std::set<std::int32_t> _taken;
};

} // namespace Gribo
