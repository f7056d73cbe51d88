/*
 * Turns the type bytes of the binary save format into names for error messages. The three
 * functions take the raw byte rather than an enumerator, so the parser can pass a value it has
 * just refused without checking it first. Each one switches over the known values and ends in
 * "unknown" for the rest, so a caller gets a printable string in either case. The results are
 * string literals, which nobody has to free.
 */
#include "game/progress/nrbf_format.h"

namespace Gribo {

const char* NrbfRecordTypeName(std::uint8_t recordType)
{
    // There is no default case, so a compiler with switch warnings on can point out an enumerator
    // that was added without a name.
    switch (static_cast<NrbfRecordType>(recordType))
    {
    case NrbfRecordType::SerializedStreamHeader:
        // The text differs from the enumerator on purpose of the messages: ReadHeader spells the
        // expected record the same way, so both halves of its error line match.
        return "SerializationHeaderRecord";
    case NrbfRecordType::ClassWithId:
        return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case NrbfRecordType::ClassWithMembers:
        return "ClassWithMembers";
    case NrbfRecordType::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString:
        return "BinaryObjectString";
    case NrbfRecordType::BinaryArray:
        return "BinaryArray";
    case NrbfRecordType::MemberPrimitiveTyped:
        return "MemberPrimitiveTyped";
    case NrbfRecordType::MemberReference:
        return "MemberReference";
    case NrbfRecordType::ObjectNull:
        return "ObjectNull";
    case NrbfRecordType::MessageEnd:
        return "MessageEnd";
    case NrbfRecordType::BinaryLibrary:
        return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256:
        return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple:
        return "ObjectNullMultiple";
    case NrbfRecordType::ArraySinglePrimitive:
        return "ArraySinglePrimitive";
    case NrbfRecordType::ArraySingleObject:
        return "ArraySingleObject";
    case NrbfRecordType::ArraySingleString:
        return "ArraySingleString";
    case NrbfRecordType::MethodCall:
        return "MethodCall";
    case NrbfRecordType::MethodReturn:
        return "MethodReturn";
    }
    // The parser prints the number beside the name, so byte 200 still shows up as "record type
    // unknown (200)".
    return "unknown";
}

// Names the kind of a class member or of an array's elements. Kinds the parser refuses are listed
// too, because its refusal messages are where the names appear.
const char* NrbfBinaryTypeName(std::uint8_t binaryType)
{
    switch (static_cast<NrbfBinaryType>(binaryType))
    {
    case NrbfBinaryType::Primitive:
        return "Primitive";
    case NrbfBinaryType::String:
        return "String";
    case NrbfBinaryType::Object:
        return "Object";
    case NrbfBinaryType::SystemClass:
        return "SystemClass";
    case NrbfBinaryType::Class:
        return "Class";
    case NrbfBinaryType::ObjectArray:
        return "ObjectArray";
    case NrbfBinaryType::StringArray:
        return "StringArray";
    case NrbfBinaryType::PrimitiveArray:
        return "PrimitiveArray";
    }
    return "unknown";
}

// Names the type of a plain value or of an array's items. The parser accepts Int32, and Single
// outside arrays; the other names serve its messages.
const char* NrbfPrimitiveTypeName(std::uint8_t primitiveType)
{
    switch (static_cast<NrbfPrimitiveType>(primitiveType))
    {
    case NrbfPrimitiveType::Boolean:
        return "Boolean";
    case NrbfPrimitiveType::Byte:
        return "Byte";
    case NrbfPrimitiveType::Char:
        return "Char";
    case NrbfPrimitiveType::Decimal:
        return "Decimal";
    case NrbfPrimitiveType::Double:
        return "Double";
    case NrbfPrimitiveType::Int16:
        return "Int16";
    case NrbfPrimitiveType::Int32:
        return "Int32";
    case NrbfPrimitiveType::Int64:
        return "Int64";
    case NrbfPrimitiveType::SByte:
        return "SByte";
    case NrbfPrimitiveType::Single:
        return "Single";
    case NrbfPrimitiveType::TimeSpan:
        return "TimeSpan";
    case NrbfPrimitiveType::DateTime:
        return "DateTime";
    case NrbfPrimitiveType::UInt16:
        return "UInt16";
    case NrbfPrimitiveType::UInt32:
        return "UInt32";
    case NrbfPrimitiveType::UInt64:
        return "UInt64";
    case NrbfPrimitiveType::Null:
        return "Null";
    case NrbfPrimitiveType::String:
        return "String";
    }
    return "unknown";
}

} // namespace Gribo
