# Writes a C++ source that holds one file of the page (its script, style or icon) as
# a string, so the program serves it without reading files at run time.
# cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=kPageScript -P EmbedAsset.cmake
file(READ "${INPUT}" content)
set(delimiter "asset")
string(FIND "${content}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string delimiter )${delimiter}\"")
endif()
file(WRITE "${OUTPUT}.new"
  "// Generated from ${INPUT}; edit that file instead.\n"
  "#include \"PageAssets.h\"\n\n"
  "namespace trasomat::web {\n\n"
  "const std::string_view ${NAME} = R\"${delimiter}(${content})${delimiter}\";\n\n"
  "}  // namespace trasomat::web\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
