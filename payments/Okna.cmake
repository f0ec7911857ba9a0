# The payment windows belong to the program's window library; included from app/.
target_sources(hospodar_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlatbyDotaz.cpp ${CMAKE_CURRENT_LIST_DIR}/PlatbyDotaz.h
  ${CMAKE_CURRENT_LIST_DIR}/PlatbyModel.cpp ${CMAKE_CURRENT_LIST_DIR}/PlatbyModel.h
  ${CMAKE_CURRENT_LIST_DIR}/UPlatbyPrehled.cpp ${CMAKE_CURRENT_LIST_DIR}/UPlatbyPrehled.h
)
target_include_directories(hospodar_gui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
