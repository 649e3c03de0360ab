# The word index, its builder, the search engine and the user repertory writer.
target_sources(suite_repertory PRIVATE IndexBuilder.cpp WordIndex.cpp RowOps.cpp RepSrCls.cpp UserRepertory.cpp)

# The index, its engine and its writers; builds the sample root with the writers of the books and of the index only.
lumetra_test(repertory_search_tests
  SOURCES
    tests/WordIndexTest.cpp
    tests/RowOpsTest.cpp
    tests/RepSrClsTest.cpp
    tests/IndexBuilderTest.cpp
    tests/UserRepertoryTest.cpp
    tests/CorruptIndexTest.cpp
    ${PROJECT_SOURCE_DIR}/tools/sampledata/SampleData.cpp
    ${PROJECT_SOURCE_DIR}/tools/sampledata/FoldersSample.cpp
    ${PROJECT_SOURCE_DIR}/tools/sampledata/RemedySample.cpp
    ${PROJECT_SOURCE_DIR}/tools/sampledata/RepertorySample.cpp
    ${PROJECT_SOURCE_DIR}/tools/sampledata/WordIndexSample.cpp
  LIBS suite_repertory_testsupport)
