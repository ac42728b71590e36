# Content tools that run at build time.

# The sound synthesiser: every sound the game names, written to the
# generated-assets overlay as Sounds/<name>.wav on every build that needs it.
file(GLOB PARKHAVEN_SYNTH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/synth/*.cpp)
add_executable(parkhaven_synth ${PARKHAVEN_SYNTH_SOURCES})
# Plain IEEE arithmetic so the same sources write the same bytes.
target_compile_options(parkhaven_synth PRIVATE -ffp-contract=off)

set(PARKHAVEN_SOUND_NAMES
  engine_sound start_engine car_crash vehicle_alarm reach_destination brake_puff gear_change reverse lift
  open close button_tap coin coin_collection_2 win map_unlock hammering_and_sawing upgrade_complete upgrade
  crate_reward spin_tuk spin_win whistle cashbox_pickup aircraft letter_selected wrong word_finished streak
  menu_bgm main_2 sea)
set(PARKHAVEN_SOUND_FILES "")
foreach(n ${PARKHAVEN_SOUND_NAMES})
  list(APPEND PARKHAVEN_SOUND_FILES ${PARKHAVEN_GEN_ASSETS}/Sounds/${n}.wav)
endforeach()
add_custom_command(
  OUTPUT ${PARKHAVEN_SOUND_FILES}
  COMMAND parkhaven_synth ${PARKHAVEN_GEN_ASSETS}/Sounds
  DEPENDS parkhaven_synth
  COMMENT "Synthesising game sounds"
  VERBATIM)
add_custom_target(parkhaven_sounds ALL DEPENDS ${PARKHAVEN_SOUND_FILES})
add_dependencies(parkhaven parkhaven_sounds)

# The interface pictures: painted into PNG pages with their index
# (Sprites/builtin_sprites.json), read at start-up instead of painted.
add_executable(parkhaven_sprite_pages ${CMAKE_CURRENT_SOURCE_DIR}/tools/sprite_pages/main.cpp)
target_link_libraries(parkhaven_sprite_pages PRIVATE eng_render)
add_custom_command(
  OUTPUT ${PARKHAVEN_GEN_ASSETS}/Sprites/builtin_sprites.json
  COMMAND parkhaven_sprite_pages ${PARKHAVEN_GEN_ASSETS}/Sprites
  DEPENDS parkhaven_sprite_pages
  COMMENT "Painting the interface pictures"
  VERBATIM)
add_custom_target(parkhaven_sprite_pages_out ALL DEPENDS ${PARKHAVEN_GEN_ASSETS}/Sprites/builtin_sprites.json)
add_dependencies(parkhaven parkhaven_sprite_pages_out)

# Test and benchmark binaries are made after this file is read; the ones that
# read generated sounds and pictures wait for them.
function(parkhaven_tools_late_dependencies)
  foreach(t audio_engine_tests render_engine_tests game_tests app_tests assets_tests)
    if(TARGET ${t})
      add_dependencies(${t} parkhaven_sounds parkhaven_sprite_pages_out)
    endif()
  endforeach()
  if(TARGET game_tests)
    add_dependencies(game_tests parkhaven_atlases)
  endif()
  file(GLOB bench_sources ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${bench_sources})
    get_filename_component(n ${src} NAME_WE)
    if(TARGET bench_${n})
      add_dependencies(bench_${n} parkhaven_sounds parkhaven_sprite_pages_out)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL parkhaven_tools_late_dependencies)

# The vehicle test scene: a window with one drivable car (tools/vehicle_scene).
add_executable(parkhaven_vehicle_scene ${CMAKE_CURRENT_SOURCE_DIR}/tools/vehicle_scene/main.cpp)
target_link_libraries(parkhaven_vehicle_scene PRIVATE parkhaven_game)
target_compile_definitions(parkhaven_vehicle_scene PRIVATE PARKHAVEN_SOURCE_ASSETS="${CMAKE_CURRENT_SOURCE_DIR}/assets"
  PARKHAVEN_GEN_ASSETS="${PARKHAVEN_GEN_ASSETS}")
set_target_properties(parkhaven_vehicle_scene PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(parkhaven_vehicle_scene parkhaven_sounds parkhaven_sprite_pages_out)

# The battle art: armature characters baked into sprite-sheet atlases
# (Atlases/<Name>/Texture.png + TextureData.json) on the software device.
add_executable(parkhaven_art ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/infantry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/units_sheet.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/part_sheet.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/soldiers.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/pixel_sheets.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/paint.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tools/art/vehicles.cpp)
target_link_libraries(parkhaven_art PRIVATE parkhaven_game)
target_include_directories(parkhaven_art PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_options(parkhaven_art PRIVATE -ffp-contract=off)
# The sheet units (tools/art/units_sheet.cpp): two atlases and a template each.
set(PARKHAVEN_SHEET_UNITS Rifleman AssaultSquad Officer Sniper MachineGunner Grenadier MortarCrew AntiTankGunner
  ReserveGuard NestGunner LightTank ArmouredTruck Generator BarbedWire)
set(PARKHAVEN_ATLAS_FILES)
foreach(u ${PARKHAVEN_SHEET_UNITS})
  list(APPEND PARKHAVEN_ATLAS_FILES ${PARKHAVEN_GEN_ASSETS}/Atlases/${u}/TextureData.json
    ${PARKHAVEN_GEN_ASSETS}/Atlases/${u}Enemy/TextureData.json ${PARKHAVEN_GEN_ASSETS}/Prefabs/Battle/Units/${u}.json)
endforeach()
list(APPEND PARKHAVEN_ATLAS_FILES ${PARKHAVEN_GEN_ASSETS}/SpriteSheets/SheetUnits.json)
# The live armature units (sheet, armatures, templates) and the pixel sprites.
list(APPEND PARKHAVEN_ATLAS_FILES ${PARKHAVEN_GEN_ASSETS}/SpriteSheets/BattleArmatures.json
  ${PARKHAVEN_GEN_ASSETS}/Prefabs/Battle/Armatures/FieldMedic.json ${PARKHAVEN_GEN_ASSETS}/Prefabs/Battle/Pixel/Grenade.json)
add_custom_command(
  OUTPUT ${PARKHAVEN_ATLAS_FILES}
  COMMAND parkhaven_art ${PARKHAVEN_GEN_ASSETS}
  DEPENDS parkhaven_art
  COMMENT "Baking the battle atlases"
  VERBATIM)
add_custom_target(parkhaven_atlases ALL DEPENDS ${PARKHAVEN_ATLAS_FILES})
add_dependencies(parkhaven parkhaven_atlases)
add_dependencies(parkhaven_atlases parkhaven_sprite_pages_out)

# The battle scene: a trench battle to look at, time and picture (tools/battle_scene).
add_executable(parkhaven_battle_scene ${CMAKE_CURRENT_SOURCE_DIR}/tools/battle_scene/main.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/fps_report.cpp ${CMAKE_CURRENT_SOURCE_DIR}/app/screenshot_compare.cpp)
target_link_libraries(parkhaven_battle_scene PRIVATE parkhaven_game)
target_include_directories(parkhaven_battle_scene PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app)
target_compile_definitions(parkhaven_battle_scene PRIVATE PARKHAVEN_SOURCE_ASSETS="${CMAKE_CURRENT_SOURCE_DIR}/assets"
  PARKHAVEN_GEN_ASSETS="${PARKHAVEN_GEN_ASSETS}")
set_target_properties(parkhaven_battle_scene PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(parkhaven_battle_scene parkhaven_sounds parkhaven_sprite_pages_out parkhaven_atlases)
