/*
 * Ids come from one table that lives as long as the process and is filled with the built-in names
 * on first use.
 */
#include "engine/render/shader_property.h"

#include <map>
#include <string>

namespace engine {
namespace {

std::map<std::string, int, std::less<>>& Table()
{
    // Built inside the function, so the table is ready whenever the first caller arrives.
    static std::map<std::string, int, std::less<>> table = [] {
        std::map<std::string, int, std::less<>> builtIn;
        int next = 1;
        for (std::string_view name :
             {shader_property::kColor, shader_property::kEmissionColor, shader_property::kGlossiness,
              shader_property::kMetallic, shader_property::kTop, shader_property::kBottom,
              shader_property::kExponent})
        {
            builtIn.emplace(std::string(name), next++);
        }
        return builtIn;
    }();
    return table;
}

} // namespace

int ShaderPropertyToId(std::string_view name)
{
    auto& table = Table();
    const auto found = table.find(name);
    if (found != table.end())
    {
        return found->second;
    }
    // Entries are never erased, so size plus one is unused: after the seven built-ins comes 8.
    const int id = static_cast<int>(table.size()) + 1;
    table.emplace(std::string(name), id);
    return id;
}

} // namespace engine
