# The layers of the program, lowest first:
#     db  <-  zaklad  <-  <subsystem>/rules  <-  <subsystem> forms  <-  app
# A plain library (db and every rules library) is declared with smesi_prosta_knihovna; after
# all folders are read, smesi_zapis_odkazy writes what each of them links, followed to the
# end, for the test kontrola_vrstev (cmake/KontrolaVrstev.cmake), which also reads the
# include lines of the sources.

function(smesi_prosta_knihovna cil)
    set_property(GLOBAL APPEND PROPERTY SMESI_PROSTE_KNIHOVNY ${cil})
endfunction()

# Every target that cil links, directly or through the targets it links.
function(smesi_odkazy_cile cil vystup)
    set(hotove "")
    set(fronta "")
    get_target_property(typ ${cil} TYPE)
    if(NOT typ STREQUAL "INTERFACE_LIBRARY")
        get_target_property(prime ${cil} LINK_LIBRARIES)
        if(prime)
            list(APPEND fronta ${prime})
        endif()
    endif()
    get_target_property(rozhrani ${cil} INTERFACE_LINK_LIBRARIES)
    if(rozhrani)
        list(APPEND fronta ${rozhrani})
    endif()
    while(fronta)
        list(POP_FRONT fronta dalsi)
        # A static library's private links reach its users as $<LINK_ONLY:...>.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dalsi "${dalsi}")
        if(dalsi MATCHES "^\\$<" OR NOT TARGET ${dalsi} OR dalsi IN_LIST hotove)
            continue()
        endif()
        list(APPEND hotove ${dalsi})
        get_target_property(jeho ${dalsi} INTERFACE_LINK_LIBRARIES)
        if(jeho)
            list(APPEND fronta ${jeho})
        endif()
    endwhile()
    set(${vystup} "${hotove}" PARENT_SCOPE)
endfunction()

# One line per plain library: "<library>: <what it links, ;-separated>", then the unit tests.
function(smesi_zapis_odkazy soubor)
    get_property(proste GLOBAL PROPERTY SMESI_PROSTE_KNIHOVNY)
    set(text "")
    foreach(cil IN LISTS proste)
        smesi_odkazy_cile(${cil} odkazy)
        string(APPEND text "${cil}: ${odkazy}\n")
    endforeach()
    # Then one line per unit test: "test <test>: <what it links>".
    get_property(testy GLOBAL PROPERTY SMESI_UNIT_TESTY)
    foreach(cil IN LISTS testy)
        smesi_odkazy_cile(${cil} odkazy)
        string(APPEND text "test ${cil}: ${odkazy}\n")
    endforeach()
    file(WRITE ${soubor} "${text}")
endfunction()
