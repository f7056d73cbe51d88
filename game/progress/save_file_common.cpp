/*
 * Writes the common start of a save file and reads typed values out of a parsed one. FindRootClass
 * yields the root record, and NrbfRecordFields then looks up its members by name and follows
 * references into the document. The first failure is kept and makes later lookups return null, so
 * a caller can read all its fields in a row and check for an error once. Values are usable only
 * after that check.
 */
#include "game/progress/save_file_common.h"

namespace Gribo {
namespace {

// The text can come from the file, so it is made fit for a message: at most 60 bytes are shown and
// each byte outside printable ASCII becomes a question mark. A two-byte UTF-8 letter therefore
// shows as two of them.
std::string Quoted(std::string_view text)
{
    std::string shown = "\"";
    for (char c : text.substr(0, 60))
    {
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return shown + (text.size() > 60 ? "...\"" : "\"");
}

std::string DeclaredType(const NrbfMember& member)
{
    switch (member.m_type)
    {
    case NrbfBinaryType::Primitive:
        return NrbfPrimitiveTypeName(static_cast<std::uint8_t>(member.m_primitive));
    case NrbfBinaryType::PrimitiveArray:
        return std::string("an array of ") +
               NrbfPrimitiveTypeName(static_cast<std::uint8_t>(member.m_primitive));
    default:
        return "the class " + Quoted(member.m_className);
    }
}

} // namespace

// Must run before any class record is written, because class records refer to the library by the
// id declared here.
void WriteSaveFilePrologue(NrbfWriter& writer)
{
    writer.SerializationHeader(kSaveRootId, kSaveHeaderId);
    writer.BinaryLibrary(kSaveLibraryId, kSaveLibraryName);
}

// The result points into the document, which must outlive it. A root id without an object and a
// root that is an array are reported as separate errors.
Result<const NrbfClass*> FindRootClass(const NrbfDocument& document)
{
    const NrbfObject* root = document.Find(document.m_rootId);
    if (root == nullptr)
    {
        return SaveError{"", "root",
                         "the header names object " + std::to_string(document.m_rootId) +
                             " as the root, and the file does not hold it"};
    }
    const auto* record = std::get_if<NrbfClass>(root);
    if (record == nullptr)
    {
        return SaveError{"", "root", "the root object is an array, not a save record"};
    }
    return record;
}

NrbfRecordFields::NrbfRecordFields(const NrbfDocument& document, const NrbfClass& record,
                                   std::string_view className, std::size_t memberCount)
    : _document(document), _record(record)
{
    // The count works together with the lookups by name: if ten members are expected and ten
    // different names are all found, there is no room for an unknown or repeated member.
    if (record.m_name != className)
    {
        Fail("root", "the root record is " + Quoted(record.m_name) + ", expected " + Quoted(className));
    }
    else if (record.m_members.size() != memberCount)
    {
        Fail("root", Quoted(className) + " has " + std::to_string(record.m_members.size()) +
                         " members, expected " + std::to_string(memberCount));
    }
}

void NrbfRecordFields::Fail(std::string where, std::string what)
{
    // Only the first error is kept, since it is the one closest to the cause.
    if (!_error)
    {
        _error = SaveError{"", std::move(where), std::move(what)};
    }
}

const NrbfMember* NrbfRecordFields::Find(std::string_view name, NrbfBinaryType type,
                                         const std::string& expected)
{
    // After a failure no further search is made, so the readers built on this method leave their
    // output alone.
    if (_error)
    {
        return nullptr;
    }
    for (const NrbfMember& member : _record.m_members)
    {
        if (member.m_name != name)
        {
            continue;
        }
        // This compares the broad kind only. Whether a primitive is a Single or an Int32 is
        // settled by the Read overloads.
        if (member.m_type != type)
        {
            Fail(std::string(name), "declared as " + DeclaredType(member) + ", expected " + expected);
            return nullptr;
        }
        return &member;
    }
    Fail(std::string(name), "the member is missing");
    return nullptr;
}

void NrbfRecordFields::Read(std::string_view name, float& out)
{
    const NrbfMember* member = Find(name, NrbfBinaryType::Primitive, "Single");
    if (member == nullptr)
    {
        return;
    }
    // Find has only established that the member is a primitive; the alternative held by the
    // variant tells which one. On a mismatch the output keeps its earlier value.
    if (const auto* value = std::get_if<float>(&member->m_value))
    {
        out = *value;
        return;
    }
    Fail(std::string(name), "declared as " + DeclaredType(*member) + ", expected Single");
}

void NrbfRecordFields::Read(std::string_view name, std::int32_t& out)
{
    const NrbfMember* member = Find(name, NrbfBinaryType::Primitive, "Int32");
    if (member == nullptr)
    {
        return;
    }
    if (const auto* value = std::get_if<std::int32_t>(&member->m_value))
    {
        out = *value;
        return;
    }
    Fail(std::string(name), "declared as " + DeclaredType(*member) + ", expected Int32");
}

// Resolves an id to the values of an Int32 array, or records an error under the given place and
// returns null. An id is marked as taken only once it has proved to be such an array, and the
// marks are shared by all fields read through this object. Element ids 4, 5, 4 thus fail at the
// third element, index 2.
const std::vector<std::int32_t>* NrbfRecordFields::Int32Array(std::int32_t id, const std::string& where)
{
    const NrbfObject* object = _document.Find(id);
    if (object == nullptr)
    {
        Fail(where, "refers to object " + std::to_string(id) + ", which the file does not hold");
        return nullptr;
    }
    const auto* array = std::get_if<NrbfInt32Array>(object);
    if (array == nullptr)
    {
        Fail(where, "object " + std::to_string(id) + " is not an Int32 array");
        return nullptr;
    }
    // Written back, every reference becomes an array of its own: shared ones could make a file
    // that reads but can never be saved again.
    if (!_taken.insert(id).second)
    {
        Fail(where, "refers to object " + std::to_string(id) + " again; each array may be referenced once");
        return nullptr;
    }
    return &array->m_values;
}

void NrbfRecordFields::Read(std::string_view name, std::vector<std::int32_t>& out)
{
    const NrbfMember* member = Find(name, NrbfBinaryType::PrimitiveArray, "an array of Int32");
    if (member == nullptr)
    {
        return;
    }
    // The reader gives array members only as references.
    const auto& reference = std::get<NrbfReference>(member->m_value);
    if (const std::vector<std::int32_t>* values = Int32Array(reference.m_id, std::string(name)))
    {
        // Copied, so the result does not depend on the document's lifetime.
        out = *values;
    }
}

// Fills the output with pointers into the document rather than copies, so the document must
// outlive them. A failure partway leaves the elements accepted so far in the output, so the caller
// must check the error before using it.
void NrbfRecordFields::ReadArrayOfArrays(std::string_view name, std::string_view className,
                                         std::size_t innerLength,
                                         std::vector<const std::vector<std::int32_t>*>& out)
{
    const NrbfMember* member = Find(name, NrbfBinaryType::SystemClass, "the class " + Quoted(className));
    if (member == nullptr)
    {
        return;
    }
    const std::string where(name);
    // Find has matched only the kind, a system class; the declared class name still has to be
    // compared.
    if (member->m_className != className)
    {
        Fail(where, "declared as " + DeclaredType(*member) + ", expected " + Quoted(className));
        return;
    }
    const std::int32_t id = std::get<NrbfReference>(member->m_value).m_id;
    const NrbfObject* object = _document.Find(id);
    // A missing object and one of another kind both end up as null here and share one message.
    const auto* array = object != nullptr ? std::get_if<NrbfArrayOfArrays>(object) : nullptr;
    if (array == nullptr)
    {
        Fail(where, "object " + std::to_string(id) + " is missing or not an array of Int32 arrays");
        return;
    }
    out.clear();
    for (std::size_t i = 0; i < array->m_elementIds.size(); ++i)
    {
        // Names the element in errors, for example m_levels[2] for the third one.
        const std::string elementWhere = where + "[" + std::to_string(i) + "]";
        const std::vector<std::int32_t>* values = Int32Array(array->m_elementIds[i], elementWhere);
        if (values == nullptr)
        {
            return;
        }
        // The exact length is enforced here so that callers can copy or index the inner arrays
        // without checking each one.
        if (values->size() != innerLength)
        {
            Fail(elementWhere, "holds " + std::to_string(values->size()) + " values, expected " +
                                   std::to_string(innerLength));
            return;
        }
        out.push_back(values);
    }
}

} // namespace Gribo
