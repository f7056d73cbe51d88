/*
 * Appends NRBF records to one byte vector, with numbers in little-endian order. The record methods
 * write a type byte and then their fields through Byte, Int32 and String, so the stream is simply
 * the sequence of calls. Nothing is patched afterwards: counts and lengths must be right when
 * passed, and the values a class or array record announces must follow through further calls.
 */
#include "game/progress/nrbf_writer.h"

#include <bit>

namespace Gribo {

void NrbfWriter::SerializationHeader(std::int32_t rootId, std::int32_t headerId)
{
    RecordType(NrbfRecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(1); // major version
    Int32(0); // minor version
}

void NrbfWriter::BinaryLibrary(std::int32_t libraryId, std::string_view name)
{
    RecordType(NrbfRecordType::BinaryLibrary);
    Int32(libraryId);
    String(name);
}

void NrbfWriter::ClassWithMembersAndTypes(std::int32_t objectId, std::string_view name,
                                          std::span<const NrbfMemberInfo> members, std::int32_t libraryId)
{
    RecordType(NrbfRecordType::ClassWithMembersAndTypes);
    Int32(objectId);
    String(name);
    Int32(static_cast<std::int32_t>(members.size()));
    // The format groups member data by kind, all names, then all type bytes, then the extra type
    // data. One merged loop would interleave them and break the layout.
    for (const NrbfMemberInfo& member : members)
    {
        String(member.m_name);
    }
    for (const NrbfMemberInfo& member : members)
    {
        Byte(static_cast<std::uint8_t>(member.m_type));
    }
    // Here a primitive or primitive array adds one byte and a system class adds its name; other
    // types add nothing.
    for (const NrbfMemberInfo& member : members)
    {
        if (member.m_type == NrbfBinaryType::Primitive || member.m_type == NrbfBinaryType::PrimitiveArray)
        {
            Byte(static_cast<std::uint8_t>(member.m_primitive));
        }
        else if (member.m_type == NrbfBinaryType::SystemClass)
        {
            String(member.m_className);
        }
    }
    Int32(libraryId);
}

void NrbfWriter::MemberReference(std::int32_t idRef)
{
    RecordType(NrbfRecordType::MemberReference);
    Int32(idRef);
}

void NrbfWriter::BinaryArrayOfPrimitiveArrays(std::int32_t objectId, NrbfBinaryArrayType shape,
                                              std::int32_t length, NrbfPrimitiveType elementType)
{
    RecordType(NrbfRecordType::BinaryArray);
    Int32(objectId);
    Byte(static_cast<std::uint8_t>(shape));
    Int32(1); // rank
    Int32(length);
    Byte(static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray));
    Byte(static_cast<std::uint8_t>(elementType));
}

void NrbfWriter::ArraySinglePrimitiveInt32(std::int32_t objectId, std::span<const std::int32_t> values)
{
    RecordType(NrbfRecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<std::int32_t>(values.size()));
    Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
    for (std::int32_t value : values)
    {
        Int32(value);
    }
}

void NrbfWriter::MessageEnd()
{
    RecordType(NrbfRecordType::MessageEnd);
}

void NrbfWriter::Byte(std::uint8_t value)
{
    _bytes.push_back(value);
}

void NrbfWriter::Int32(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // Low byte first, whatever the order of the host: 258 goes out as 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
    {
        Byte(static_cast<std::uint8_t>(bits >> shift));
    }
}

void NrbfWriter::Single(float value)
{
    // Keeps the bit pattern instead of converting the number: 1.0f is 0x3F800000 and goes out as
    // 00 00 80 3F.
    Int32(std::bit_cast<std::int32_t>(value));
}

void NrbfWriter::String(std::string_view text)
{
    auto length = static_cast<std::uint32_t>(text.size());
    // The test sits at the end so that an empty text still gets its length byte, 0. The high bit
    // means another group follows: for 300 the low seven bits are 0x2C, written as AC, and the
    // remaining 2 as 02.
    do
    {
        const auto group = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        Byte(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
    } while (length != 0);
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

} // namespace Gribo
