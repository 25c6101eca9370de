# The engine side of the frame: the window-position store, the end-of-process signal and the start
# settings. No widgets here.
target_sources(zendrel_platform PRIVATE
    platform/TerminationSignal.h platform/TerminationSignal.cpp
    platform/WindowPositionStore.h platform/WindowPositionStore.cpp
)
target_sources(zendrel_engines PRIVATE
    shell/FrameSettings.h shell/FrameSettings.cpp
)
