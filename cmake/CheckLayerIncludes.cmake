# Fails when a source of a layered program includes a header of a layer its own layer does not use.
#   cmake -DSOURCE_DIR=<source folder> -DRULES=<folder>=<folder>,<folder>...|... [-DSTAMP=<file>]
#         [-DLAYERS=<what the layers are>] [-DDECLARED_IN=<file declaring them>] -P CheckLayerIncludes.cmake
# RULES gives, for each layer folder, the folders its sources may include from. Only includes naming one of
# those folders are checked ("model/KoBlock.h"); others (platform, the standard library) are not the rule's
# business. On success the stamp file, when given, is written, so the build runs the check again only when a
# source changed. The analyser's stages and the GUI's areas both use it.
if(NOT SOURCE_DIR OR NOT RULES)
    message(FATAL_ERROR "CheckLayerIncludes.cmake needs SOURCE_DIR and RULES")
endif()
if(NOT LAYERS)
    set(LAYERS "analyser stage")
endif()
if(NOT DECLARED_IN)
    set(DECLARED_IN "kelvane/CMakeLists.txt")
endif()

string(REPLACE "|" ";" rules "${RULES}")
set(layer_folders "")
foreach(rule ${rules})
    string(REGEX REPLACE "=.*" "" folder "${rule}")
    list(APPEND layer_folders ${folder})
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
            list(FIND layer_folders ${included} known)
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
    message(FATAL_ERROR "A lower ${LAYERS} includes a higher one; the ${LAYERS}s and what each uses are "
                        "declared in ${DECLARED_IN}:\n${violations}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
