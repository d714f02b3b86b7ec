# The single-instance guard: the marker, the activation channel and start-up
# step 1, in a library of its own so that its tests link the very code the
# program runs.
add_library(instance STATIC
    instance_frame.h instance_frame.cpp
    instance_channel.h instance_channel.cpp
    single_instance.h single_instance.cpp
)
target_include_directories(instance PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(instance PUBLIC Qt6::Widgets PRIVATE identity)
ostrevo_strict_warnings(instance)
