# `cmake --install BUILD --prefix P` lays the game out as a desktop program:
#   P/bin/zorvane
#   P/share/zorvane/...                         the assets (the program looks there first)
#   P/share/applications/<id>.desktop           the menu entry
#   P/share/metainfo/<id>.metainfo.xml          the software-centre description
#   P/share/icons/hicolor/<n>x<n>/apps/<id>.png the icon, painted by tools/spritegen
# The files of dist/linux/ are written by hand (the icons are generated and committed).
set(ZV_APP_ID io.github.zorvane.Zorvane)
set(ZV_DIST ${CMAKE_SOURCE_DIR}/dist/linux)

install(TARGETS zorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvane)
install(FILES ${ZV_DIST}/${ZV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZV_DIST}/${ZV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ZV_DIST}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
