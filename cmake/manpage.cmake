# Writes the manual page of summit from what `summit --help` prints: the usage lines, a paragraph,
# then "options:" with one entry per option and its text indented below it.
# cmake -DPROGRAM=path/to/summit -DOUT=summit.6 -DVERSION=x.y.z -DDATE=YYYY-MM-DD -P manpage.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help ended with ${status}")
endif()

# Text for troff: backslashes and hyphens escaped, option names in bold.
function(roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|[ [])(\\\\-(\\\\-[a-z]+|[a-z]))" "\\1\\\\fB\\2\\\\fR" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Lines as a list: semicolons would split it, so they travel as a stand-in.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(part usage)
set(synopsis "")
set(description "")
set(options "")
set(name "")
set(paragraph_ends FALSE)
foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  string(STRIP "${line}" text)
  if(part STREQUAL "usage")
    if(text STREQUAL "")
      set(part description)
    else()
      string(REGEX REPLACE "^usage: summit *" "" text "${text}")
      roff("${text}" text)
      string(REGEX REPLACE "\\\\fR ([^]]+)]" "\\\\fR \\\\fI\\1\\\\fR]" text "${text}")
      string(APPEND synopsis "${text}\n")
    endif()
  elseif(part STREQUAL "description")
    if(text STREQUAL "options:")
      set(part options)
    elseif(text STREQUAL "")
      set(paragraph_ends TRUE)
    else()
      if(name STREQUAL "")
        set(name "${text}")
      endif()
      if(paragraph_ends)
        string(APPEND description ".PP\n")
        set(paragraph_ends FALSE)
      endif()
      roff("${text}" text)
      string(APPEND description "${text}\n")
    endif()
  elseif(line MATCHES "^  -")
    roff("${text}" text)
    string(REGEX REPLACE "^(\\\\fB[^ ]+\\\\fR) ([^\\].*)$" "\\1 \\\\fI\\2\\\\fR" text "${text}")
    string(APPEND options ".TP\n${text}\n")
  elseif(NOT text STREQUAL "")
    roff("${text}" text)
    string(APPEND options "${text}\n")
  endif()
endforeach()
if(synopsis STREQUAL "" OR description STREQUAL "" OR options STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help does not have the usage, a paragraph and options")
endif()

# The name line: the first sentence of the paragraph, in lower case first.
string(REGEX REPLACE "\\..*" "" name "${name}")
string(SUBSTRING "${name}" 0 1 first)
string(TOLOWER "${first}" first)
string(SUBSTRING "${name}" 1 -1 rest)
roff("${first}${rest}" name)

file(WRITE ${OUT} ".\\\" Made from what summit --help prints.
.TH SUMMIT 6 \"${DATE}\" \"Summit Solitaire ${VERSION}\" \"Games\"
.SH NAME
summit \\- ${name}
.SH SYNOPSIS
.B summit
${synopsis}.SH DESCRIPTION
${description}.SH OPTIONS
${options}")
