# The front panel's images and fonts, compiled into the plug-in's shared code.
#
# The 31 images are drawn at build time by our own generator (tools/artgen); the three
# fonts come from the installed Debian font packages. JUCE's juceaide turns each set of
# files into constant byte arrays; the images are found by name through our own hash
# switch (resources/ImageLookup.cpp), the fonts by their array names (source/editor/Assets.cpp).
# Nothing generated is kept in the source tree.

set(ORLUNE_PANEL_IMAGES
    crt_glass face fader_cap
    key_dice_down key_dice_up key_lane_down key_lane_up key_save_down key_save_up key_sq_down key_sq_up
    knobL knobM knobS lamp_on led_off led_on selL selS
    stepkey_cream_down stepkey_cream_up stepkey_orange_down stepkey_orange_up
    stepkey_red_down stepkey_red_up stepkey_yellow_down stepkey_yellow_up
    toggle_0 toggle_1 toggle_2 vu_glass)

set(ORLUNE_PANEL_IMAGE_DIR "${CMAKE_BINARY_DIR}/resources/images")

set(orlune_image_files)
foreach(name IN LISTS ORLUNE_PANEL_IMAGES)
    list(APPEND orlune_image_files "${ORLUNE_PANEL_IMAGE_DIR}/${name}.png")
endforeach()

add_custom_command(OUTPUT ${orlune_image_files}
    COMMAND orlune_artgen "${ORLUNE_PANEL_IMAGE_DIR}"
    DEPENDS orlune_artgen
    COMMENT "Drawing the panel images"
    VERBATIM)

set(ORLUNE_FONT_ROOT "/usr/share/fonts/truetype" CACHE PATH "Folder holding the roboto/ and jetbrains-mono/ font folders")

set(orlune_font_files)
foreach(font IN ITEMS
        "roboto/unhinted/RobotoCondensed-Medium.ttf"
        "roboto/unhinted/RobotoCondensed-Bold.ttf"
        "jetbrains-mono/JetBrainsMono-Bold.ttf")
    set(font_file "${ORLUNE_FONT_ROOT}/${font}")
    if(NOT EXISTS "${font_file}")
        message(FATAL_ERROR "${font_file} is missing: run tools/install-deps.sh "
                            "(Debian packages fonts-roboto-unhinted and fonts-jetbrains-mono)")
    endif()
    list(APPEND orlune_font_files "${font_file}")
endforeach()

# Adds the files to a target as byte arrays in a namespace, declared in a generated header.
function(orlune_embed_files target namespace header)
    set(out_dir "${CMAKE_BINARY_DIR}/resources/${header}.d")
    set(list_file "${out_dir}/input_file_list")
    list(JOIN ARGN "\n" listing)
    file(CONFIGURE OUTPUT "${list_file}" CONTENT "${listing}\n" @ONLY)

    list(LENGTH ARGN count)
    set(outputs "${out_dir}/${header}")
    foreach(index RANGE 1 ${count})
        list(APPEND outputs "${out_dir}/BinaryData${index}.cpp")
    endforeach()

    add_custom_command(OUTPUT ${outputs}
        COMMAND juce::juceaide binarydata "${namespace}" "${header}" "${out_dir}" "${list_file}"
        DEPENDS ${ARGN} "${list_file}"
        COMMENT "Embedding ${header}"
        VERBATIM)

    target_sources(${target} PRIVATE ${outputs})
    target_include_directories(${target} PRIVATE "${out_dir}")
endfunction()

orlune_embed_files(Orlune "ol::assets::images" EmbeddedImages.h ${orlune_image_files})
orlune_embed_files(Orlune "ol::assets::fonts" EmbeddedFonts.h ${orlune_font_files})

target_sources(Orlune PRIVATE "${CMAKE_CURRENT_LIST_DIR}/ImageLookup.cpp")
target_include_directories(Orlune PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/ImageLookup.cpp" PROPERTIES
    COMPILE_OPTIONS "${ORLUNE_WARNING_FLAGS}")
