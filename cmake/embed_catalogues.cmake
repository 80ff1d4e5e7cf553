# Writes OUTPUT, a C++ source holding the bytes of each .mo file of TABLES
# (a list), named by its code (the file's name), for compiled_catalogues.h.
set(arrays "")
set(entries "")
set(count 0)
foreach(table IN LISTS TABLES)
  get_filename_component(code ${table} NAME_WE)
  string(MAKE_C_IDENTIFIER ${code} name)
  file(READ ${table} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
         bytes "${bytes}")
  string(APPEND arrays "const unsigned char k_${name}[] = {\n${bytes}};\n")
  string(APPEND entries "    {\"${code}\", k_${name}, sizeof k_${name}},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by the build from po/*.po (cmake/embed_catalogues.cmake).
#include \"shared/core/language/compiled_catalogues.h\"

namespace sh3 {
namespace {
${arrays}}  // namespace

const CompiledCatalogue kCompiledCatalogues[] = {
${entries}};
const std::size_t kCompiledCatalogueCount = ${count};

}  // namespace sh3
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
