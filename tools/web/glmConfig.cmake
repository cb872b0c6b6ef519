# glm is headers only; this makes the glm::glm target the native build gets
# from Debian's package.
get_filename_component(_glm_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_glm_prefix}/include")
endif()
set(glm_FOUND TRUE)
