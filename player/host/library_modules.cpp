/*
 * Asks the dynamic loader about modules: their path, whether a file is loaded, and which module an
 * address belongs to. ForgetProducersOf combines ModuleBase and LiesIn to find the registry
 * entries whose code lies in one module.
 */
#include "library_host.h"

#include "resource_registry.h"

#include <dlfcn.h>
#include <link.h>

namespace {

// The base address the module was mapped at; null when the loader does not
// know the handle.
const void* ModuleBase(void* module)
{
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return nullptr;
    return reinterpret_cast<const void*>(map->l_addr);
}

bool LiesIn(const void* base, const void* address)
{
    Dl_info info{};
    // An address belongs to the module when the loader reports the same base for both. This relies
    // on the module being linked at address zero, as shared objects normally are.
    return address != nullptr && dladdr(address, &info) != 0 && info.dli_fbase == base;
}

}  // namespace

std::string LoadedModulePath(void* module)
{
    link_map* map = nullptr;
    if (module == nullptr || dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr ||
        map->l_name == nullptr)
        return {};
    return map->l_name;
}

bool IsModuleLoaded(const std::string& path)
{
    void* again = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (again == nullptr)
        return false;
    // A successful RTLD_NOLOAD open still adds a reference, which would keep the module loaded if
    // it were not given back.
    dlclose(again);
    return true;
}

void ForgetProducersOf(void* module)
{
    const void* base = ModuleBase(module);
    if (base == nullptr)
        return;
    ResourceRegistry::Instance().RemoveProducersIf([base](const ProducerEntry& entry) {
        // One match is enough: an entry whose release function alone lies in the module would also
        // call unloaded code.
        return LiesIn(base, reinterpret_cast<const void*>(entry.produce)) ||
               LiesIn(base, reinterpret_cast<const void*>(entry.release));
    });
}
