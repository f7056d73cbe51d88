// Value-or-error results of the save-file code. Bad outside input (a damaged file, a failed disk
// operation) comes back as a SaveError that names the file, where in it, and what is wrong; nothing
// is thrown to callers.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Gribo {

struct SaveError
{
    std::string m_file;  ///< path of the file concerned; empty while decoding bytes from memory
    std::string m_where; ///< "offset 17", a field path such as "m_levels[2]", or the disk step
    std::string m_what;  ///< what is wrong
    /// The system refused access: the file may be whole, so it is left where it is.
    bool m_noPermission = false;

    /// "file: where: what", leaving out the empty parts.
    std::string Describe() const;
};

template <class T> class [[nodiscard]] Result
{
public:
    Result(T value) : _state(std::move(value)) {}
    Result(SaveError error) : _state(std::move(error)) {}

    bool HasValue() const { return _state.index() == 0; }
    explicit operator bool() const { return HasValue(); }
    T& Value() { return std::get<0>(_state); }
    const T& Value() const { return std::get<0>(_state); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    SaveError& Error() { return std::get<1>(_state); }
    const SaveError& Error() const { return std::get<1>(_state); }

private:
    std::variant<T, SaveError> _state;
};

/// A result that carries no value: success or a SaveError.
using Status = Result<std::monostate>;

inline Status OkStatus()
{
    return std::monostate{};
}

inline std::string SaveError::Describe() const
{
    std::string text;
    for (const std::string* part : {&m_file, &m_where, &m_what})
    {
        if (part->empty())
        {
            continue;
        }
        if (!text.empty())
        {
            text += ": ";
        }
        text += *part;
    }
    return text;
}

} // namespace Gribo
