# The server speaks Windows-1250 everywhere: in the timetable, on the wire and in
# its log. Its sources are UTF-8; compiling them with this execution character
# set turns every narrow string literal ("Nemohu otevřít soubor") into the
# Windows-1250 bytes the server sends, so the Czech texts stay readable in the
# code. UTF-8 (u8"...") and UTF-16 (u"...") literals are not affected.
#
# Clang, which the fuzz targets need, knows no execution character set but
# UTF-8, so a fuzzing build keeps the literals in UTF-8: only the bytes of the
# Czech messages differ, which no parsing depends on.
function(trasomat_use_cp1250 target)
  if(TRASOMAT_WITH_FUZZERS)
    return()
  endif()
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP1250)
endfunction()
