# Joins the licence texts PARTS into OUT, each under a line naming its file,
# with Windows line ends so Notepad shows it as written.
set(text "")
foreach(part IN LISTS PARTS)
  if(NOT EXISTS ${part})
    message(FATAL_ERROR "licence text missing: ${part}")
  endif()
  file(READ ${part} body)
  get_filename_component(name ${part} NAME)
  string(APPEND text "==== ${name} ====\n\n${body}\n\n")
endforeach()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
