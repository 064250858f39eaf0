// vsthost: load a VST2 plug-in by hand.
//   vsthost info PLUGIN.so
//   vsthost render PLUGIN.so in.wav out.wav [--param ID=VALUE ...] [--block N] [--rate R] [--tempo BPM]
// A --param VALUE is typed text in the parameter's own units, as a host's text entry passes it.

#include "VstHost.h"
#include "WavFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
    // Exit code 2 marks bad usage, kept apart from 1 for failures at run time.
    int usage()
    {
        std::cerr << "usage: vsthost info PLUGIN.so\n"
                     "       vsthost render PLUGIN.so in.wav out.wav [--param ID=VALUE ...] [--block N] [--rate R] [--tempo BPM]\n";
        return 2;
    }

    // Turns a four-character code back into text, most significant byte first, matching
    // fourCharCode; the bytes are emitted as they are.
    std::string fourCharText (int code)
    {
        std::string text;
        for (int shift = 24; shift >= 0; shift -= 8)
            text.push_back ((char) ((code >> shift) & 0xff));
        return text;
    }

    // Prints the effect record, the identity strings, every program by its indexed name ("?" when
    // refused), each parameter's display text, label and normalised value, the canDo answers for a
    // fixed list of strings, and the editor size when the plug-in reports a rect. It always
    // returns 0.
    int info (vsthost::Plugin& plugin)
    {
        std::cout << "name:           " << plugin.effectName() << "\n"
                  << "product:        " << plugin.productString() << "\n"
                  << "vendor:         " << plugin.vendorString() << "\n"
                  << "vendor version: " << plugin.vendorVersion() << "\n"
                  << "VST version:    " << plugin.vstVersion() << "\n"
                  << "category:       " << plugin.category() << "\n"
                  << "unique ID:      " << fourCharText (plugin.uniqueId()) << "\n"
                  << "version:        " << plugin.version() << "\n"
                  << "flags:          0x" << std::hex << plugin.flags() << std::dec
                  << (plugin.hasFlag (effFlagsHasEditor) ? " has-editor" : "")
                  << (plugin.hasFlag (effFlagsCanReplacing) ? " can-replace" : "")
                  << (plugin.hasFlag (effFlagsProgramChunks) ? " program-chunks" : "")
                  << (plugin.hasFlag (effFlagsIsSynth) ? " synth" : "")
                  << (plugin.hasFlag (effFlagsNoSoundInStop) ? " no-sound-in-stop" : "")
                  << (plugin.hasFlag (effFlagsCanDoubleReplacing) ? " double-replacing" : "") << "\n"
                  << "inputs/outputs: " << plugin.numInputs() << "/" << plugin.numOutputs() << "\n"
                  << "programs:       " << plugin.numPrograms() << "\n"
                  << "tail:           " << plugin.tailSize() << "\n";

        // Listing by index through programNameIndexed leaves the current program alone.
        for (int i = 0; i < plugin.numPrograms(); ++i)
            std::cout << "  program " << i << ": \"" << plugin.programNameIndexed (i).value_or ("?") << "\"\n";

        std::cout << "parameters:     " << plugin.numParams() << "\n";

        for (int i = 0; i < plugin.numParams(); ++i)
        {
            std::cout << "  " << i << " " << plugin.parameterName (i) << " = " << plugin.parameterDisplay (i);
            const auto label = plugin.parameterLabel (i);
            if (! label.empty())
                std::cout << " " << label;
            std::cout << " (" << plugin.getParameter (i) << ")\n";
        }

        std::cout << "can do:\n";
        for (const char* what : { "receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents", "sendVstMidiEvent",
                                  "receiveVstTimeInfo", "bypass", "conformsToWindowRules", "supportsViewDpiScaling",
                                  "openCloseAnyThread", "MPE" })
            std::cout << "  " << what << ": " << plugin.canDo (what) << "\n";

        if (auto editor = plugin.editorRect())
            std::cout << "editor:         " << editor->width() << " x " << editor->height() << "\n";

        return 0;
    }

    // A name match wins over an index, so a parameter named "3" is found by its name even when
    // index 3 is another parameter.
    int findParameter (vsthost::Plugin& plugin, const std::string& id)
    {
        for (int i = 0; i < plugin.numParams(); ++i)
            if (plugin.parameterName (i) == id)
                return i;

        char* end = nullptr;
        const long index = std::strtol (id.c_str(), &end, 10);
        // The whole id must be digits in range: "2x" leaves end on 'x' and gives -1, and the empty
        // id is refused explicitly because strtol would read it as 0.
        if (! id.empty() && *end == 0 && index >= 0 && index < plugin.numParams())
            return (int) index;

        return -1;
    }

    // Options come in pairs after the two paths, so an option with no value after it ends in
    // usage.
    int render (vsthost::Plugin& plugin, const std::vector<std::string>& args)
    {
        if (args.size() < 2)
            return usage();

        const std::string inPath = args[0], outPath = args[1];
        int blockSize = 512;
        double rate = 0.0, tempo = 120.0;
        std::vector<std::pair<std::string, std::string>> settings;

        for (size_t i = 2; i < args.size(); ++i)
        {
            const auto& option = args[i];
            if (i + 1 >= args.size())
                return usage();

            const auto& value = args[++i];

            if (option == "--param")
            {
                const auto eq = value.find ('=');
                if (eq == std::string::npos)
                    return usage();
                settings.emplace_back (value.substr (0, eq), value.substr (eq + 1));
            }
            else if (option == "--block")   blockSize = std::atoi (value.c_str());
            else if (option == "--rate")    rate = std::atof (value.c_str());
            else if (option == "--tempo")   tempo = std::atof (value.c_str());
            else                            return usage();
        }

        // atoi gives 0 for text that isn't a number, so "--block abc" also lands here.
        if (blockSize <= 0)
        {
            std::cerr << "vsthost: the block size must be positive\n";
            return 2;
        }

        vsthost::Audio input;
        std::string error;
        if (! vsthost::readWav (inPath, input, error))
        {
            std::cerr << "vsthost: " << error << "\n";
            return 1;
        }

        // A rate of 0 (also what atof gives for an unparsable --rate) falls back to the file's own
        // rate.
        if (rate <= 0.0)
            rate = input.sampleRate;

        const int fileChannels = (int) input.channels.size();
        int numChannels = fileChannels;

        // The file's channel count is tried for both sides first; if refused, a mono file tries
        // stereo, otherwise the count is cut to the plug-in's inputs, e.g. a 4-channel file on a
        // 2-input plug-in runs 2 channels.
        if (! plugin.setSpeakerArrangement (numChannels, numChannels))
        {
            // Not every plug-in takes mono: feed both inputs with it.
            if (numChannels == 1 && plugin.setSpeakerArrangement (2, 2))
                numChannels = 2;
            else
                numChannels = std::min (plugin.numInputs(), fileChannels);
        }

        // Parameters are set as text after the arrangement and before resume; the first unknown id
        // or refused text stops the run with 1.
        for (const auto& [id, text] : settings)
        {
            const int index = findParameter (plugin, id);
            if (index < 0 || ! plugin.setParameterFromText (index, text))
            {
                std::cerr << "vsthost: no parameter " << id << "\n";
                return 1;
            }
        }

        // Only tempo and rate change; the other transport fields, advance included, keep their
        // current values.
        auto transport = plugin.transport();
        transport.tempo = tempo;
        transport.sampleRate = rate;
        plugin.setTransport (transport);

        // Sample rate and block size go to the plug-in before resume, and suspend follows the last
        // block.
        plugin.setSampleRate ((float) rate);
        plugin.setBlockSize (blockSize);
        plugin.resume();

        const size_t numSamples = input.numSamples();
        vsthost::Audio output;
        output.sampleRate = (int) rate;
        output.channels.assign ((size_t) numChannels, std::vector<float> (numSamples));

        // Buffers are sized once for a full block and never resized, so the pointer arrays built
        // below stay valid for every call.
        std::vector<std::vector<float>> inBlock ((size_t) numChannels, std::vector<float> ((size_t) blockSize));
        std::vector<std::vector<float>> outBlock ((size_t) numChannels, std::vector<float> ((size_t) blockSize));
        std::vector<float*> ins, outs;
        for (int c = 0; c < numChannels; ++c)
        {
            ins.push_back (inBlock[(size_t) c].data());
            outs.push_back (outBlock[(size_t) c].data());
        }

        // The last block may be short: 1000 samples at block size 512 run as 512 and then 488.
        for (size_t start = 0; start < numSamples; start += (size_t) blockSize)
        {
            const size_t n = std::min ((size_t) blockSize, numSamples - start);

            for (int c = 0; c < numChannels; ++c)
            {
                // Channels beyond the file's count repeat its last channel, so a mono file
                // promoted to stereo feeds both inputs.
                const auto& source = input.channels[(size_t) std::min (c, fileChannels - 1)];
                std::copy (source.begin() + (long) start, source.begin() + (long) (start + n), inBlock[(size_t) c].begin());
            }

            plugin.processReplacing (ins.data(), outs.data(), (int) n);

            for (int c = 0; c < numChannels; ++c)
                std::copy (outBlock[(size_t) c].begin(), outBlock[(size_t) c].begin() + (long) n,
                           output.channels[(size_t) c].begin() + (long) start);
        }

        plugin.suspend();

        // The output carries the chosen rate, which can differ from the input's; the samples are
        // not resampled.
        if (! vsthost::writeWav (outPath, output, error))
        {
            std::cerr << "vsthost: " << error << "\n";
            return 1;
        }

        return 0;
    }
}

int main (int argc, char** argv)
{
    // At least a command and a plug-in path are needed.
    if (argc < 3)
        return usage();

    const std::string command = argv[1];
    // The command is checked before loading, so a bad command never loads the library.
    if (command != "info" && command != "render")
        return usage();

    std::string error;
    auto plugin = vsthost::Plugin::load (argv[2], &error);
    if (plugin == nullptr)
    {
        std::cerr << "vsthost: " << error << "\n";
        return 1;
    }

    if (command == "info")
        return info (*plugin);

    // Everything after the plug-in path goes to render as its arguments.
    return render (*plugin, std::vector<std::string> (argv + 3, argv + argc));
}
