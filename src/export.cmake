# The export engine: the run, its layouts and the files it writes.
target_sources(zendrel_engines PRIVATE
    export/AsciiLayout.h export/AsciiLayout.cpp
    export/CommaDelimitedLayout.h export/CommaDelimitedLayout.cpp
    export/ErrorStop.h export/ErrorStop.cpp
    export/ExportFile.h export/ExportFile.cpp
    export/ExportLayout.h
    export/ExportOptions.h export/ExportOptions.cpp
    export/ExportOutputFile.h export/ExportOutputFile.cpp
    export/ExportSinks.h
    export/FetchFragment.h export/FetchFragment.cpp
    export/FrameBase.h export/FrameBase.cpp
    export/FramePages.h export/FramePages.cpp
    export/HtmlFrameLayout.h export/HtmlFrameLayout.cpp
    export/HtmlLayout.h export/HtmlLayout.cpp
    export/HtmlSimpleLayout.h export/HtmlSimpleLayout.cpp
    export/HtmlTableLayout.h export/HtmlTableLayout.cpp
    export/StagedFiles.h export/StagedFiles.cpp
)
