// Data assets shared by reference for the whole run (progress stores, level descriptions,
// controllers, sound banks, materials): one registry per engine, keyed by name and type. Assets
// outlive every scene, so behaviours may keep plain pointers to them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

class AssetRegistry
{
public:
    /// Stores the asset under the name, replacing an earlier one of that name and type.
    template <class T> T& Add(std::string name, std::unique_ptr<T> asset)
    {
        T& ref = *asset;
        _assets[Key{std::type_index(typeid(T)), std::move(name)}] = std::shared_ptr<void>(std::move(asset));
        return ref;
    }

    template <class T> T* Find(std::string_view name) const
    {
        const auto it = _assets.find(Key{std::type_index(typeid(T)), std::string(name)});
        return it == _assets.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// The asset of that name, made with the arguments the first time it is asked for.
    template <class T, class... Args> T& GetOrAdd(std::string name, Args&&... args)
    {
        if (T* found = Find<T>(name))
        {
            return *found;
        }
        return Add(std::move(name), std::make_unique<T>(std::forward<Args>(args)...));
    }

    void Clear() { _assets.clear(); }

private:
    struct Key
    {
        std::type_index type;
        std::string name;
        bool operator<(const Key& other) const
        {
            return type != other.type ? type < other.type : name < other.name;
        }
    };
    std::map<Key, std::shared_ptr<void>> _assets;
};

} // namespace engine
