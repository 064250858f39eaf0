# Debian's own JUCE configuration, found through the version file beside this one.
include(${VELMORA_HOST_JUCE_DIR}/JUCEConfig.cmake)
