// Reads an MS-NRBF stream into a small object graph, following the record grammar of the format
// for the records the save files use: header, libraries, classes with members and types, member
// references, rank-1 arrays of Int32 arrays and Int32 arrays, message end, in any order the
// grammar allows. Anything else is refused with the offset and the reason; a length is checked
// against the bytes left before anything is allocated for it. References are resolved by the caller.
#pragma once

#include "game/progress/nrbf_format.h"
#include "game/progress/save_result.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Gribo {

/// A member or element that stands for another object of the stream.
struct NrbfReference
{
    std::int32_t m_id = 0;
};

using NrbfValue = std::variant<std::int32_t, float, NrbfReference>;

struct NrbfMember
{
    std::string m_name;
    NrbfBinaryType m_type = NrbfBinaryType::Primitive;
    NrbfPrimitiveType m_primitive = NrbfPrimitiveType::Int32; ///< for Primitive and PrimitiveArray
    std::string m_className;                                  ///< for SystemClass
    NrbfValue m_value;
};

struct NrbfClass
{
    std::string m_name;
    std::int32_t m_libraryId = 0;
    std::vector<NrbfMember> m_members;
};

struct NrbfInt32Array
{
    std::vector<std::int32_t> m_values;
};

/// A rank-1 array whose elements are Int32 arrays, held by their object ids.
struct NrbfArrayOfArrays
{
    std::vector<std::int32_t> m_elementIds;
};

using NrbfObject = std::variant<NrbfClass, NrbfInt32Array, NrbfArrayOfArrays>;

struct NrbfDocument
{
    std::int32_t m_rootId = 0;
    std::map<std::int32_t, std::string> m_libraries;
    std::map<std::int32_t, NrbfObject> m_objects;

    /// The object with that id, or nullptr.
    const NrbfObject* Find(std::int32_t id) const;
};

/// Parses the whole stream; bytes after MessageEnd are an error.
Result<NrbfDocument> ReadNrbf(std::span<const std::uint8_t> bytes);

} // namespace Gribo
