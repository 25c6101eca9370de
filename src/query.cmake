# The query builder: filter language, field list, saved queries and display texts (engine side),
# its windows, and the table of texts the program hands it at start.
target_sources(zendrel_platform PRIVATE
    platform/query/CompiledFilter.h platform/query/CompiledFilter.cpp
    platform/query/FilterError.h
    platform/query/FilterParser.h platform/query/FilterParser.cpp
    platform/query/FilterPrinter.h platform/query/FilterPrinter.cpp
    platform/query/FilterSql.h platform/query/FilterSql.cpp
    platform/query/QueryBuilder.h platform/query/QueryBuilder.cpp
    platform/query/QueryDisplayTexts.h platform/query/QueryDisplayTexts.cpp
    platform/query/QueryEditor.h platform/query/QueryEditor.cpp
    platform/query/QueryFieldList.h platform/query/QueryFieldList.cpp
    platform/query/QueryFilter.h platform/query/QueryFilter.cpp
    platform/query/QueryNode.h platform/query/QueryNode.cpp
    platform/query/QueryOperator.h platform/query/QueryOperator.cpp
    platform/query/SavedQueryStore.h platform/query/SavedQueryStore.cpp
)

target_sources(zendrel_ui PRIVATE
    platform/widgets/query/QueryConditionPages.h platform/widgets/query/QueryConditionPages.cpp
    platform/widgets/query/QueryDescriptionWindow.h platform/widgets/query/QueryDescriptionWindow.cpp
    platform/widgets/query/QueryFonts.h platform/widgets/query/QueryFonts.cpp
    platform/widgets/query/QueryWizardWindow.h platform/widgets/query/QueryWizardWindow.cpp
    platform/widgets/query/SavedQueriesWindow.h platform/widgets/query/SavedQueriesWindow.cpp
    platform/widgets/query/StatusTipLine.h platform/widgets/query/StatusTipLine.cpp
)

target_sources(zendrel_engines PRIVATE
    shell/QueryBuilderTexts.h shell/QueryBuilderTexts.cpp
)
