# The word index of the books, its builder and the search engine.
target_sources(suite_materiamedica PRIVATE MatWords.cpp MatWordIndex.cpp MatRowOps.cpp MatSrCls.cpp
                                             MatIndexBuilder.cpp
                                             MmQueryBuilder.cpp MmBookChoice.cpp
                                             MoreSearchOptions.cpp MmSearchRequest.cpp MmSearchTerms.cpp
                                             MmResultList.cpp MmSelectWords.cpp)
target_link_libraries(suite_materiamedica PUBLIC suite_repertory)

lumetra_test(materiamedica_search_tests
  SOURCES tests/MatIndexFixture.h tests/MatSrClsTest.cpp tests/MatIndexBuilderTest.cpp tests/MmQueryBuilderTest.cpp tests/MmBookChoiceTest.cpp
          tests/MoreSearchOptionsTest.cpp tests/MmResultListTest.cpp tests/MmSelectWordsTest.cpp
  LIBS suite_materiamedica)

# The index over the sample books against a scan of their unscrambled text.
lumetra_test(materiamedica_search_sample_tests
  SOURCES tests/MatSampleSearchTest.cpp tests/MmSearchTermsTest.cpp ${PROJECT_SOURCE_DIR}/tools/sampledata/SampleData.cpp
          ${PROJECT_SOURCE_DIR}/tools/sampledata/FoldersSample.cpp
          ${PROJECT_SOURCE_DIR}/tools/sampledata/RemedySample.cpp
          ${PROJECT_SOURCE_DIR}/tools/sampledata/MatMedSample.cpp
          ${PROJECT_SOURCE_DIR}/tools/sampledata/MatIndexSample.cpp
  LIBS suite_materiamedica)
