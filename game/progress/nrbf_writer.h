// Builds an MS-NRBF byte stream record by record. The writer only lays out bytes: the caller
// decides the records, their order and their object ids.
#pragma once

#include "game/progress/nrbf_format.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Gribo {

/// One member of a class record: its name and declared type. `m_primitive` is read for Primitive
/// and PrimitiveArray members, `m_className` for SystemClass members.
struct NrbfMemberInfo
{
    std::string_view m_name;
    NrbfBinaryType m_type = NrbfBinaryType::Primitive;
    NrbfPrimitiveType m_primitive = NrbfPrimitiveType::Int32;
    std::string_view m_className;
};

class NrbfWriter
{
public:
    void SerializationHeader(std::int32_t rootId, std::int32_t headerId);
    void BinaryLibrary(std::int32_t libraryId, std::string_view name);
    /// The record only; the member values follow through the value writers below.
    void ClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                  std::span<const NrbfMemberInfo> members, std::int32_t libraryId);
    void MemberReference(std::int32_t idRef);
    /// A rank-1 BinaryArray whose elements are arrays of `elementType`; the elements follow.
    void BinaryArrayOfPrimitiveArrays(std::int32_t objectId, NrbfBinaryArrayType shape, std::int32_t length,
                                      NrbfPrimitiveType elementType);
    void ArraySinglePrimitiveInt32(std::int32_t objectId, std::span<const std::int32_t> values);
    void MessageEnd();

    void Byte(std::uint8_t value);
    void Int32(std::int32_t value);
    void Single(float value);
    /// LengthPrefixedString: the byte length in 7-bit groups, then the UTF-8 bytes.
    void String(std::string_view text);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    void RecordType(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }

    std::vector<std::uint8_t> _bytes;
};

} // namespace Gribo
