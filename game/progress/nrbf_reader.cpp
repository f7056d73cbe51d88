/*
 * Parses the bytes of a save file into a document of libraries and numbered objects, accepting
 * just the record kinds save files use. ReadNrbf runs a Parser, which reads the header and then
 * dispatches on record types until MessageEnd. Arrays and classes are stored under their ids, and
 * members hold plain numbers or references to such ids. The reads share one offset that moves
 * forward, so the order of calls must match the order of fields in the file. A broken rule throws
 * a ParseFailure, which ReadNrbf turns into an error result.
 */
#include "game/progress/nrbf_reader.h"

#include <bit>
#include <cstdarg>
#include <cstdio>

namespace Gribo {
namespace {

// Parse failures unwind to ReadNrbf, which turns them into a result; nothing is thrown past it.
struct ParseFailure
{
    // Byte position in the input, printed as "offset N" in the error that ReadNrbf returns.
    std::size_t offset;
    std::string what;
};

// The attribute lets the compiler check the arguments against the format string, as it does for
// printf.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    // vsnprintf keeps at most 255 characters and the terminator, so a longer message is cut short
    // instead of overrunning the buffer.
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

/// A name read from the file, made safe to print: at most 60 characters, non-printables as '?'.
std::string Printable(std::string_view text)
{
    std::string shown;
    for (char c : text.substr(0, 60))
    {
        // Bytes from 0x80 up become '?' whether char is signed or not: they are either negative,
        // and so below 0x20, or above 0x7E.
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text.size() > 60 ? shown + "..." : shown;
}

/// Names the field being read, for the message of a failure; built only when one happens.
struct Field
{
    // Not explicit, so that callers can pass a plain string literal where a Field is expected.
    Field(const char* name) : what(name) {}
    Field(const char* name, std::string_view about) : what(name), subject(about) {}

    std::string Describe() const
    {
        return subject.empty() ? what : std::string(what) + " " + Printable(subject);
    }

    const char* what;
    // A view, not a copy: the text must outlive the Field. This is why the array readers keep
    // idText in a local variable of its own.
    std::string_view subject;
};

/// Far above the ten members of the largest save record; keeps a lying count from costing memory.
constexpr std::int32_t kMaxMembers = 256;

/// What a member or element must hold when it is not a primitive.
enum class ObjectKind
{
    Int32Array,
    ArrayOfArrays,
};

// Holds the state of one pass over the bytes. Run hands its document away at the end, so a Parser
// serves for a single run.
class Parser
{
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    NrbfDocument Run()
    {
        ReadHeader();
        while (true)
        {
            // Taken before the type byte is read, so that a complaint about the record points at
            // its start and not into its body.
            const std::size_t recordOffset = _offset;
            const std::uint8_t type = NextRecordType();
            switch (static_cast<NrbfRecordType>(type))
            {
            case NrbfRecordType::ClassWithMembersAndTypes:
                ReadClass(recordOffset);
                break;
            case NrbfRecordType::BinaryArray:
                ReadArrayOfArrays(recordOffset);
                break;
            case NrbfRecordType::ArraySinglePrimitive:
                ReadInt32Array(recordOffset);
                break;
            case NrbfRecordType::MessageEnd:
                // MessageEnd must be the last byte of the input; anything after it makes the whole
                // file invalid.
                if (_offset != _bytes.size())
                {
                    Fail(_offset, Format("data follows MessageEnd (%zu bytes)", _bytes.size() - _offset));
                }
                // A member is not moved from automatically on return, so without std::move the
                // whole document would be copied.
                return std::move(_document);
            default:
                Fail(recordOffset,
                     Format("record type %s (%d) is not used by save files", NrbfRecordTypeName(type), type));
            }
        }
    }

private:
    // The [[noreturn]] mark lets callers end a switch or a value-returning function with Fail,
    // without a break or a dummy return.
    [[noreturn]] static void Fail(std::size_t offset, std::string what)
    {
        throw ParseFailure{offset, std::move(what)};
    }

    std::size_t Remaining() const { return _bytes.size() - _offset; }

    void Need(std::size_t count, Field field) const
    {
        // Comparing with what is left, instead of adding count to the offset, cannot overflow even
        // for a huge count.
        if (count > Remaining())
        {
            Fail(_offset, Format("the file ends inside %s (%zu bytes needed, %zu left)",
                                 field.Describe().c_str(), count, Remaining()));
        }
    }

    std::uint8_t ReadByte(Field field)
    {
        Need(1, field);
        return _bytes[_offset++];
    }

    /// Little-endian, without a bounds check: the caller has made sure of the four bytes.
    std::int32_t TakeInt32()
    {
        // Assembled unsigned, so that shifting the fourth byte into the top bit is well defined.
        // Bytes 2C 01 00 00 give 44 + 256 = 300, and four FF bytes become -1 in the final cast.
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
        {
            bits |= static_cast<std::uint32_t>(_bytes[_offset++]) << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }

    std::int32_t ReadInt32(Field field)
    {
        Need(4, field);
        return TakeInt32();
    }

    // Reinterprets the four bytes without converting the number: the bits 0x3F800000 become 1.0f.
    float ReadSingle(Field field) { return std::bit_cast<float>(ReadInt32(field)); }

    /// A count of items that take at least bytesEach bytes each: it must fit in what is left.
    std::int32_t ReadCount(Field field, std::size_t bytesEach)
    {
        const std::size_t offset = _offset;
        const std::int32_t count = ReadInt32(field);
        if (count < 0)
        {
            Fail(offset, Format("%s is negative (%d)", field.Describe().c_str(), count));
        }
        // Dividing avoids the overflow that count * bytesEach could cause. With 14 bytes left and
        // 5 per item, 14 / 5 = 2, so a count of 3 is refused before anything is allocated.
        // bytesEach must not be zero.
        if (static_cast<std::size_t>(count) > Remaining() / bytesEach)
        {
            Fail(offset, Format("%s is %d, more than the %zu bytes left can hold", field.Describe().c_str(),
                                count, Remaining()));
        }
        return count;
    }

    // The text is preceded by its length in bytes, stored seven bits at a time with the lowest
    // group first; a set top bit means another length byte follows. AC 02 gives 0x2C + (2 << 7) =
    // 44 + 256 = 300.
    std::string ReadString(Field field)
    {
        const std::size_t offset = _offset;
        std::uint32_t length = 0;
        for (int group = 0;; ++group)
        {
            if (Remaining() == 0)
            {
                Fail(_offset, Format("the file ends inside the length of %s", field.Describe().c_str()));
            }
            const std::uint8_t byte = _bytes[_offset++];
            // The fifth byte supplies bits 28 to 30, so 7 is its largest value. The same test
            // refuses a continuation bit there, which ends the loop after five bytes at the
            // latest.
            if (group == 4 && byte > 0x07)
            {
                Fail(offset, Format("the length of %s does not fit in 31 bits", field.Describe().c_str()));
            }
            length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
            if ((byte & 0x80) == 0)
            {
                break;
            }
        }
        // Checked before the string is built, so a false length neither allocates memory nor reads
        // past the end.
        Need(length, field);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
        _offset += length;
        return text;
    }

    /// The next record's type; BinaryLibrary records may stand before any record and are taken here.
    std::uint8_t NextRecordType()
    {
        while (true)
        {
            const std::size_t offset = _offset;
            if (Remaining() == 0)
            {
                Fail(offset, "the file ends before MessageEnd");
            }
            const std::uint8_t type = ReadByte("record type");
            if (type != static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary))
            {
                return type;
            }
            const std::int32_t id = ReadInt32("BinaryLibrary.LibraryId");
            std::string name = ReadString("BinaryLibrary.LibraryName");
            // emplace leaves an existing entry alone and reports false in second, which is how a
            // repeated id is noticed.
            if (!_document.m_libraries.emplace(id, std::move(name)).second)
            {
                Fail(offset, Format("library id %d is declared twice", id));
            }
        }
    }

    void ReadHeader()
    {
        const std::uint8_t type = ReadByte("record type");
        if (type != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader))
        {
            Fail(0, Format("the stream starts with %s (%d), not SerializationHeaderRecord (0)",
                           NrbfRecordTypeName(type), type));
        }
        _document.m_rootId = ReadInt32("SerializationHeaderRecord.RootId");
        // Read to step over the field; its value is not used.
        ReadInt32("SerializationHeaderRecord.HeaderId");
        const std::size_t versionOffset = _offset;
        const std::int32_t major = ReadInt32("SerializationHeaderRecord.MajorVersion");
        const std::int32_t minor = ReadInt32("SerializationHeaderRecord.MinorVersion");
        if (major != 1 || minor != 0)
        {
            Fail(versionOffset, Format("format version %d.%d, expected 1.0", major, minor));
        }
    }

    // Ids are the keys of m_objects, where a second emplace under the same key would be ignored
    // silently. Checking first turns a repeated id into an error.
    void CheckNewId(std::int32_t id, std::size_t offset) const
    {
        if (_document.m_objects.count(id) != 0)
        {
            Fail(offset, Format("object id %d is used twice", id));
        }
    }

    // The loops cannot be merged: the stream holds all member names, then all type bytes, then the
    // additional type details, the library id, and last the values in member order.
    void ReadClass(std::size_t recordOffset)
    {
        const std::int32_t id = ReadInt32("ClassInfo.ObjectId");
        CheckNewId(id, recordOffset);
        NrbfClass record;
        record.m_name = ReadString("ClassInfo.Name");
        // Each member takes at least a one-byte name length and a one-byte type.
        const std::size_t countOffset = _offset;
        const std::int32_t count = ReadCount("ClassInfo.MemberCount", 2);
        if (count > kMaxMembers)
        {
            Fail(countOffset,
                 Format("class with %d members, save file records have at most %d", count, kMaxMembers));
        }
        record.m_members.resize(static_cast<std::size_t>(count));
        for (NrbfMember& member : record.m_members)
        {
            member.m_name = ReadString("ClassInfo.MemberNames");
        }
        std::vector<std::size_t> typeOffsets;
        for (NrbfMember& member : record.m_members)
        {
            // A type byte is judged only in the next loop, once the offset has moved on, so its
            // position is kept for the message.
            typeOffsets.push_back(_offset);
            member.m_type = static_cast<NrbfBinaryType>(ReadByte("MemberTypeInfo.BinaryTypeEnums"));
        }
        for (std::size_t i = 0; i < record.m_members.size(); ++i)
        {
            ReadAdditionalInfo(record.m_members[i], typeOffsets[i]);
        }
        const std::size_t libraryOffset = _offset;
        record.m_libraryId = ReadInt32("ClassWithMembersAndTypes.LibraryId");
        // The library must already have been declared, since NextRecordType gathers BinaryLibrary
        // records as it meets them.
        if (_document.m_libraries.count(record.m_libraryId) == 0)
        {
            Fail(libraryOffset, Format("class %s names library %d, which no BinaryLibrary before it declares",
                                       Printable(record.m_name).c_str(), record.m_libraryId));
        }
        for (NrbfMember& member : record.m_members)
        {
            member.m_value = ReadMemberValue(member);
        }
        CheckNewId(id, recordOffset); // an inline value may have taken the id meanwhile
        _document.m_objects.emplace(id, std::move(record));
    }

    // Reads the detail that follows the type bytes: one primitive-type byte for a number or a
    // number array, a class name for SystemClass. Other kinds are refused here, so ReadMemberValue
    // meets just these three.
    void ReadAdditionalInfo(NrbfMember& member, std::size_t typeOffset)
    {
        const Field field("the type of member", member.m_name);
        switch (member.m_type)
        {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
        {
            const std::size_t offset = _offset;
            const std::uint8_t primitive = ReadByte(field);
            const bool isArray = member.m_type == NrbfBinaryType::PrimitiveArray;
            // Int32 is accepted both alone and in arrays, Single only as a lone value.
            const bool supported =
                primitive == static_cast<std::uint8_t>(NrbfPrimitiveType::Int32) ||
                (!isArray && primitive == static_cast<std::uint8_t>(NrbfPrimitiveType::Single));
            if (!supported)
            {
                Fail(offset, Format("member %s: %s%s (%d) is not used by save files",
                                    Printable(member.m_name).c_str(), isArray ? "array of " : "",
                                    NrbfPrimitiveTypeName(primitive), primitive));
            }
            member.m_primitive = static_cast<NrbfPrimitiveType>(primitive);
            return;
        }
        case NrbfBinaryType::SystemClass:
            member.m_className = ReadString(field);
            return;
        default:
            Fail(typeOffset, Format("member %s: BinaryTypeEnum %s (%d) is not used by save files",
                                    Printable(member.m_name).c_str(),
                                    NrbfBinaryTypeName(static_cast<std::uint8_t>(member.m_type)),
                                    static_cast<int>(member.m_type)));
        }
    }

    NrbfValue ReadMemberValue(const NrbfMember& member)
    {
        const Field field("the value of member", member.m_name);
        switch (member.m_type)
        {
        case NrbfBinaryType::Primitive:
            if (member.m_primitive == NrbfPrimitiveType::Single)
            {
                return ReadSingle(field);
            }
            return ReadInt32(field);
        case NrbfBinaryType::PrimitiveArray:
            return ReadObjectValue(field, ObjectKind::Int32Array);
        // Only SystemClass gets here, and its value must be an array of Int32 arrays. The class
        // name read earlier is stored but not compared.
        default:
            return ReadObjectValue(field, ObjectKind::ArrayOfArrays);
        }
    }

    /// A reference to an object, or the object itself written in place.
    NrbfReference ReadObjectValue(Field field, ObjectKind kind)
    {
        const std::size_t recordOffset = _offset;
        const std::uint8_t type = NextRecordType();
        switch (static_cast<NrbfRecordType>(type))
        {
        case NrbfRecordType::MemberReference:
            // The id is not looked up, because its object may come later: the level record's
            // references stand before their arrays. NrbfDocument::Find gives null for an id that
            // no object took.
            return NrbfReference{ReadInt32("MemberReference.IdRef")};
        case NrbfRecordType::ArraySinglePrimitive:
            if (kind == ObjectKind::Int32Array)
            {
                return NrbfReference{ReadInt32Array(recordOffset)};
            }
            // An array of the wrong kind leaves the switch and ends in the Fail below, like any
            // other unsuitable record.
            break;
        case NrbfRecordType::BinaryArray:
            if (kind == ObjectKind::ArrayOfArrays)
            {
                return NrbfReference{ReadArrayOfArrays(recordOffset)};
            }
            break;
        default:
            break;
        }
        Fail(recordOffset,
             Format("%s (%d) cannot stand as %s", NrbfRecordTypeName(type), type, field.Describe().c_str()));
    }

    // Reads an array whose elements are Int32 arrays, keeps the element ids in order and returns
    // its own id, so an array written in place can be treated like a reference.
    std::int32_t ReadArrayOfArrays(std::size_t recordOffset)
    {
        const std::int32_t id = ReadInt32("BinaryArray.ObjectId");
        CheckNewId(id, recordOffset);
        const std::size_t shapeOffset = _offset;
        const std::uint8_t shape = ReadByte("BinaryArray.BinaryArrayTypeEnum");
        if (shape != static_cast<std::uint8_t>(NrbfBinaryArrayType::Single) &&
            shape != static_cast<std::uint8_t>(NrbfBinaryArrayType::Jagged))
        {
            Fail(shapeOffset,
                 Format("BinaryArrayTypeEnum %d: save files use single and jagged arrays only", shape));
        }
        const std::size_t rankOffset = _offset;
        const std::int32_t rank = ReadInt32("BinaryArray.Rank");
        if (rank != 1)
        {
            Fail(rankOffset, Format("array of rank %d, save files use rank 1 only", rank));
        }
        // Each element is at least a five-byte MemberReference.
        const std::int32_t length = ReadCount("BinaryArray.Lengths", 5);
        const std::size_t typeOffset = _offset;
        const std::uint8_t elementType = ReadByte("BinaryArray.TypeEnum");
        // A single byte is enough here because the one accepted element type, PrimitiveArray, is
        // described by a primitive-type byte. Both are read before either is judged, so the
        // message can show the pair.
        const std::uint8_t primitive = ReadByte("BinaryArray.AdditionalTypeInfo");
        if (elementType != static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray) ||
            primitive != static_cast<std::uint8_t>(NrbfPrimitiveType::Int32))
        {
            Fail(typeOffset,
                 Format("array elements of type %s (%d) / %s (%d), save files use Int32 arrays only",
                        NrbfBinaryTypeName(elementType), elementType, NrbfPrimitiveTypeName(primitive),
                        primitive));
        }
        NrbfArrayOfArrays array;
        const std::string idText = std::to_string(id);
        const Field field("an element of array", idText);
        for (std::int32_t i = 0; i < length; ++i)
        {
            // Asking for Int32Array stops the nesting here: an element may be a reference or an
            // Int32 array in place, but not another array of arrays.
            array.m_elementIds.push_back(ReadObjectValue(field, ObjectKind::Int32Array).m_id);
        }
        // Checked again because an element written in place is stored during the loop and may have
        // taken this id.
        CheckNewId(id, recordOffset);
        _document.m_objects.emplace(id, std::move(array));
        return id;
    }

    std::int32_t ReadInt32Array(std::size_t recordOffset)
    {
        const std::int32_t id = ReadInt32("ArraySinglePrimitive.ObjectId");
        CheckNewId(id, recordOffset);
        const std::size_t lengthOffset = _offset;
        const std::int32_t length = ReadInt32("ArraySinglePrimitive.Length");
        if (length < 0)
        {
            Fail(lengthOffset, Format("ArraySinglePrimitive.Length is negative (%d)", length));
        }
        const std::size_t typeOffset = _offset;
        const std::uint8_t primitive = ReadByte("ArraySinglePrimitive.PrimitiveTypeEnum");
        if (primitive != static_cast<std::uint8_t>(NrbfPrimitiveType::Int32))
        {
            Fail(typeOffset, Format("array of %s (%d), save files use Int32 arrays only",
                                    NrbfPrimitiveTypeName(primitive), primitive));
        }
        const std::string idText = std::to_string(id);
        // One check covers the whole block, which is what lets the loop use the unchecked
        // TakeInt32. It also comes before the resize, so a false length costs no memory; a length
        // of 3 needs 12 bytes.
        Need(static_cast<std::size_t>(length) * 4, Field("the values of array", idText));
        NrbfInt32Array array;
        array.m_values.resize(static_cast<std::size_t>(length));
        for (std::int32_t& value : array.m_values)
        {
            value = TakeInt32();
        }
        // No second id check is needed, as no other object has been read since the first one.
        _document.m_objects.emplace(id, std::move(array));
        return id;
    }

    // Borrowed from the caller, who must keep the bytes alive during the parse. Names and values
    // are copied out, so the finished document does not depend on them.
    std::span<const std::uint8_t> _bytes;
    // Stays at or below the size of _bytes, since each advance follows a check; Remaining would
    // wrap around otherwise.
    std::size_t _offset = 0;
    NrbfDocument _document;
};

} // namespace

// The pointer leads into the document's own storage, so it must not be used after the document is
// gone.
const NrbfObject* NrbfDocument::Find(std::int32_t id) const
{
    const auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : &found->second;
}

Result<NrbfDocument> ReadNrbf(std::span<const std::uint8_t> bytes)
{
    try
    {
        return Parser(bytes).Run();
    }
    catch (const ParseFailure& failure)
    {
        // Fills in the position and the reason, and leaves the first field empty.
        return SaveError{"", Format("offset %zu", failure.offset), failure.what};
    }
}

} // namespace Gribo
