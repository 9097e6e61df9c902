# Records which folders a layer's sources may include from: its own and those of the layers it uses, each
# of which must be declared before it. Appends one "<folder>=<folder>,<folder>..." rule per folder of the
# layer to the list variable named by <rules>, in the caller's scope, as cmake/CheckLayerIncludes.cmake
# reads them. <program> keeps one program's layers apart from another's and names them in messages
# ("kelvane stage", "vandor layer").
#   layer_include_rule(<rules variable> <program> <layer> FOLDERS <folders> [USES <layers>])
function(layer_include_rule rules program layer)
    cmake_parse_arguments(LAYER "" "" "FOLDERS;USES" ${ARGN})
    string(MAKE_C_IDENTIFIER "${program}" key)
    set(reachable ${LAYER_FOLDERS})
    foreach(used ${LAYER_USES})
        get_property(used_folders GLOBAL PROPERTY LAYER_FOLDERS_${key}_${used})
        if(NOT used_folders)
            message(FATAL_ERROR "${program} ${layer} uses ${used}, which is not declared before it")
        endif()
        list(APPEND reachable ${used_folders})
    endforeach()
    list(REMOVE_DUPLICATES reachable)
    set_property(GLOBAL PROPERTY LAYER_FOLDERS_${key}_${layer} ${reachable})
    string(REPLACE ";" "," allowed "${reachable}")
    set(rule_list ${${rules}})
    foreach(folder ${LAYER_FOLDERS})
        list(APPEND rule_list "${folder}=${allowed}")
    endforeach()
    set(${rules} "${rule_list}" PARENT_SCOPE)
endfunction()
