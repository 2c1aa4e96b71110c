# kf_slideview_ui: the slide view of the desk (CView_ExtraLesson), drawing the frames of a
# lesson's slide show (content/data_extralesson.h); the desk's kf_session_ui links it.
add_library(kf_slideview_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/view_extralesson.cpp
)
target_include_directories(kf_slideview_ui PUBLIC ${CMAKE_SOURCE_DIR}/keyfarer)
target_link_libraries(kf_slideview_ui PUBLIC kf_content kf_skin_ui Qt6::Widgets)

kf_add_test(NAME kf_slideview_ui_test QT
    SOURCES ${CMAKE_SOURCE_DIR}/keyfarer/session/tests/ui/view_extralesson_test.cpp
    LIBS kf_slideview_ui kf_testsupport
    LABELS ui)

# Pictures of every shipped slide frame on the desk (see the tool's header).
add_executable(kf_slide_shots ${CMAKE_CURRENT_LIST_DIR}/tools/slideshots.cpp)
target_link_libraries(kf_slide_shots PRIVATE kf_slideview_ui)
