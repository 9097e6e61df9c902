# Fails when a source of the analyser includes a header of a stage its own stage does not use.
#   cmake -DSOURCE_DIR=<analyser folder> -DRULES=<folder>=<folder>,<folder>...|... [-DSTAMP=<file>]
#         -P CheckStageIncludes.cmake
# RULES gives, for each stage folder, the folders its sources may include from. Only includes naming one of
# those folders are checked ("model/KoBlock.h"); others (platform, the standard library) are not the rule's
# business. On success the stamp file, when given, is written, so the build runs the check again only when a
# source changed.
if(NOT SOURCE_DIR OR NOT RULES)
    message(FATAL_ERROR "CheckStageIncludes.cmake needs SOURCE_DIR and RULES")
endif()

string(REPLACE "|" ";" rules "${RULES}")
set(stage_folders "")
foreach(rule ${rules})
    string(REGEX REPLACE "=.*" "" folder "${rule}")
    list(APPEND stage_folders ${folder})
endforeach()

set(violations "")
foreach(rule ${rules})
    string(REGEX REPLACE "=.*" "" folder "${rule}")
    string(REGEX REPLACE "^[^=]*=" "" allowed "${rule}")
    string(REPLACE "," ";" allowed "${allowed}")
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.def
         ${SOURCE_DIR}/${folder}/*.y ${SOURCE_DIR}/${folder}/*.l)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z_]+/")
        foreach(include ${includes})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z_]+)/.*$" "\\1" included "${include}")
            list(FIND stage_folders ${included} known)
            list(FIND allowed ${included} permitted)
            if(known GREATER -1 AND permitted EQUAL -1)
                file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
                string(STRIP "${include}" include)
                string(APPEND violations "  ${name}: ${folder} may not include ${included}/ (${include})\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "A lower analyser stage includes a higher one; the stages and what each uses are "
                        "declared in kelvane/CMakeLists.txt:\n${violations}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
