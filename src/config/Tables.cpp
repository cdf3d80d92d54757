/*
 * Fills a registry of tables by walking its own field list, so a table listed in NF_FIELDS is
 * loaded without further code here. The field's name gives the file name, the loader turns that
 * into a reader, and the table is built from it.
 */
#include "config/Tables.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace nf {
namespace {

template <class Registry>
void LoadAll(Registry& registry, const TableLoader& loader) {
    ForEachField(registry, [&]<class Row>(std::string_view name, ConfigTable<Row>& table) {
        const std::string fileName = TableFileName(name);
        try {
            table = ConfigTable<Row>(name, loader(fileName));
        } catch (const std::exception& error) {
            // Failures of the loader and of the parsing both end up here, and only their message
            // is kept.
            throw TableError(fileName + ": " + error.what());
        }
    });
}

}  // namespace

std::string TableFileName(std::string_view tableName) {
    std::string name(tableName);
    // The cast matters because tolower is undefined for negative char values.
    for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

Tables::Tables(const TableLoader& loader) {
    LoadAll(*this, loader);
}

Tables::Tables(Tables&&) noexcept = default;
Tables::~Tables() = default;

Tables Tables::FromPackage(const std::string& packageDir) {
    return Tables([&](const std::string& fileName) {
        // TbItemConfig in "pkg" is read from
        // pkg/Assets/AssetPackage/Configs/ExcelConfig/tbitemconfig.bytes.
        const std::string path = packageDir + "/Assets/AssetPackage/" + std::string(kFolder) + fileName + ".bytes";
        const std::ifstream file(path, std::ios::binary);
        if (!file) throw TableError("cannot read " + path);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return TableByteReader(std::move(bytes).str());
    });
}

TablesAOT::TablesAOT(const TableLoader& loader) {
    LoadAll(*this, loader);
}

}  // namespace nf
