# The properties of completion, compiled once for the tests and the fuzz
# target (which builds without the tests).
if(NOT TARGET completion_properties)
  add_library(completion_properties STATIC ${CMAKE_CURRENT_LIST_DIR}/completion_properties.cpp)
  target_include_directories(completion_properties PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(completion_properties PUBLIC yav_argparse PRIVATE yav_warnings)
endif()
