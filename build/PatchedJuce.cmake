# Faults in the framework, mended by small patches applied to a copy of the affected module in the build folder
# (the system's JUCE stays untouched); the targets that compile the module's sources compile the copy instead.
# - VST3 client: a state whose private-data trailer claims more bytes than the block holds is read from outside
#   the block, and damaged private data (the value tree holding the bypass value) keeps the tree's reader looping
#   or allocating for as long as a damaged count says: it is read only once it is known to be sound, and otherwise
#   the bypass stays as it is; and a size that the host offers is fitted to the editor's fixed aspect ratio by
#   rounding up, a pixel off the ratio that the editor's own constrainer keeps.
# - VST2 client: a block processed after the host suspended the plug-in runs on the channel buffers suspending
#   released; every idle call from the host rewrites the message thread's id while render threads read it, and the
#   editor opens with the id of a thread that asked for its size and has ended, which a thread made later (its
#   render thread) may be given; and a size that the host gives the plug-in's window goes to the editor as it is,
#   off its aspect ratio and limits.
# - Message manager: whether a thread holds the message manager's lock is asked with the message thread's id read
#   without the mutex under which a host's thread claims it.
# - OpenGL on X11: every context leaks the visual it asks for; and a window closed while its context is being set
#   up leaves the context current on the render thread for good, with the driver's buffers for that window.
# - Parameter state: parameters are added to the table of adapters without the lock under which the state's timer,
#   already running on the message thread, walks that table, while a VST3 host builds the processor on its thread.

include(JucePatching)

set(patches "${CMAKE_CURRENT_LIST_DIR}/juce-patches")

set(client_targets)
foreach(format IN LISTS TARNWICK_FORMATS)
    list(APPEND client_targets juce_audio_plugin_client_${format})
endforeach()
tarnwick_patch_juce_module(juce_audio_plugin_client
    TARGETS ${client_targets}
    PATCHES
        "${patches}/vst3-private-data-read-safely.patch"
        "${patches}/vst3-host-size-fitted-to-ratio.patch"
        "${patches}/vst2-process-while-suspended.patch"
        "${patches}/vst2-message-thread-claimed-by-the-editor-thread.patch"
        "${patches}/vst2-host-size-fitted-to-editor.patch")

tarnwick_patch_juce_module(juce_opengl
    TARGETS juce_opengl
    PATCHES
        "${patches}/opengl-glx-visual-freed.patch"
        "${patches}/opengl-context-released-after-initialising.patch")

# The plug-in and the host test's hosting library both compile this module, and both get the mended copy.
tarnwick_patch_juce_module(juce_audio_processors
    TARGETS juce_audio_processors
    PATCHES
        "${patches}/parameter-state-adapters-added-locked.patch")

tarnwick_patch_juce_module(juce_events
    TARGETS juce_events
    PATCHES
        "${patches}/message-thread-id-read-locked.patch")
